// What a shot gives back: the mark at the crosshair for each kind of hit, the points rising
// from where they were won, the wave's banner, the prompts of an empty gun, the kick and the
// crosshair's spread, and aiming held instead of toggled.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "arena_rig.h"
#include "game/flow/aim_setting.h"
#include "game/flow/hit_feedback.h"
#include "game/flow/score_popups.h"
#include "game/flow/wave_banner.h"
#include "game/weapons/ammo_prompt.h"
#include "game/weapons/crosshair.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_smouth1.h"
#include "platform/store/record_store.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/view/camera.h"
#include "temp_dir.h"

namespace holdout::test {
namespace {

// Each case plays in a fresh arena, so marks and popups of one never reach the next. The shots are
// fired first, then the mark, the popup texts and their places are compared, and at last the drawn
// lines are counted while the mark lasts and after it.
TEST(HitsFelt, TheMarkAtTheCrosshairTellsABodyHitAHeadshotAndAKill) {
    struct Case {
        const char* what;
        float pitch;  // degrees down: the enemy's chest below 1.7, its head above
        int shots;
        HitKind mark;
        // The texts in the order they are won. In the kill case each of the two headshots gives
        // its own +5, and the second also adds the +25 for the kill, while the mark shows only the
        // kill.
        std::vector<std::string> popups;
    } cases[] = {
        {"body hit", 3, 1, HitKind::Body, {}},
        {"headshot", -2.5f, 1, HitKind::Headshot, {"+5 HEADSHOT"}},
        {"kill", -2.5f, 2, HitKind::Kill, {"+5 HEADSHOT", "+5 HEADSHOT", "+25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArenaRig arena;
        arena.Run(3);
        AIController* enemy = arena.EnemyAhead(6);
        ASSERT_TRUE(enemy);
        arena.Pitch(c.pitch);
        auto* marks = arena.world.FindFirst<HitFeedback>();
        ASSERT_TRUE(marks);
        EXPECT_FALSE(marks->Shown());
        for (int i = 0; i < c.shots; ++i) arena.Shoot();
        EXPECT_EQ(marks->Shown(), c.mark);
        std::vector<std::string> popups;
        const Vec3 feet = enemy->GetObject().Position();
        for (const ScorePopups::Popup& p : arena.world.FindFirst<ScorePopups>()->Shown()) {
            // The popups gathered so far give the row: the first stands 1.9 over the feet, the
            // second 2.2 and the third 2.5.
            EXPECT_NEAR(p.where.y - feet.y, 1.9f + 0.3f * static_cast<float>(popups.size()), 1e-3f)
                << "over its head, each a line over the one just before";
            // Both heights are set to 0, so this compares only the place on the ground.
            EXPECT_NEAR(Distance(Vec3{p.where.x, 0, p.where.z}, Vec3{feet.x, 0, feet.z}), 0, 1e-3f);
            popups.push_back(p.text);
        }
        EXPECT_EQ(popups, c.popups);

        // Shown() can be asked at once, but the lines exist only after frames have been drawn.
        arena.Run(0.1);
        auto lines = [&] {
            size_t n = 0;
            // Counts only lines with a strong red part, which leaves out the dark rims drawn under
            // the ticks.
            for (const GuiLineDraw& l : arena.world.Get<Gui>().LineDraws()) n += l.color.r > 0.5f;
            return n;
        };
        EXPECT_EQ(lines(), 4u) << "four ticks, each over its dark rim";
        arena.Run(marks->markSeconds);
        EXPECT_FALSE(marks->Shown()) << "gone after its time";
        EXPECT_EQ(lines(), 0u);
    }
}

TEST(HitsFelt, AnEnemyFlinchesFromAHitAndStandsAsBeforeAfterIt) {
    ArenaRig arena;
    arena.Run(3);
    AIController* enemy = arena.EnemyAhead(6);
    ASSERT_TRUE(enemy);
    Object* body = enemy->GetObject().Children().front();
    // Taken before the shot, as the pose the body must come back to.
    const Quat rest = body->localRotation;
    arena.Pitch(3);
    arena.Shoot();
    arena.Run(0.05);
    const Vec3 toPlayer = arena.Player()->Position() - enemy->GetObject().Position();
    // The body's own up axis in world space. Once it tips, the level part of this vector points
    // the way it leans, and a negative product with the direction to the player means it leans
    // away.
    const Vec3 top = body->Rotation() * Vec3::Up();
    EXPECT_GT(Angle(body->localRotation, rest), 3) << "tipped";
    EXPECT_LT(top.x * toPlayer.x + top.z * toPlayer.z, 0) << "away from the one who shot";
    arena.Run(0.3);
    // Compared exactly, not within a tolerance: a small rest left by each flinch would add up over
    // many hits.
    EXPECT_EQ(body->localRotation, rest);
}

TEST(HitsFelt, EachWaveAndEachLevelBeginsWithABanner) {
    ArenaRig arena;
    const WaveBanner* banner = arena.world.FindFirst<WaveBanner>();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->Shown(), "");
    arena.Run(1.5);  // the first wave comes at one second
    EXPECT_EQ(banner->Shown(), "WAVE 1");
    // The banner came up around one second and 1.5 have already run, so a further full
    // bannerSeconds is sure to pass its end.
    arena.Run(banner->bannerSeconds);
    EXPECT_EQ(banner->Shown(), "");

    ArenaRig levels("", "ArenaLevels");
    levels.Run(0.1);
    EXPECT_EQ(levels.world.FindFirst<WaveBanner>()->Shown(), "LEVEL 1");
}

TEST(HitsFelt, AnEmptyClipAsksForAReloadAndAnEmptyGunNamesTheWayToTheNextOneThatCanFight) {
    ArenaRig arena;
    arena.Run(0.2);
    WeaponChange* change = arena.world.FindFirst<WeaponChange>();
    // Appended in this order behind the pistol and the bat, which makes the carried list pistol 1,
    // bat 2, Kalash 3, Mp5 4. The prompts below name these places.
    for (const char* name : {"Kalash", "Mp5"}) {  // carried as pickups leave them: places 3 and 4
        for (const ObjectRef& w : change->AllWeaponList) {
            if (w->name == name) change->weaponList.push_back(w);
        }
    }
    const AmmoPrompt* prompt = arena.world.FindFirst<AmmoPrompt>();
    ASSERT_TRUE(prompt);
    // Looks only among the carried weapons and gives null for a name that is not there.
    auto gun = [&](const char* name) {
        for (const ObjectRef& w : change->weaponList) {
            if (w->name == name) return w->GetComponent<WeaponController>();
        }
        return static_cast<WeaponController*>(nullptr);
    };
    // Takes an index from 0, while the prompt counts places from 1: hold(2) takes the Kalash at
    // place 3.
    auto hold = [&](int place) {
        change->SelectWeapon(place);
        arena.Run(0.05);
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(prompt->Lines(), Lines{});
    // _bullets is what the clip holds and bullets the reserve. With only the clip empty a reload
    // still helps; with both at 0 the prompt must point to another weapon.
    gun("Pistolet")->_bullets = 0;
    EXPECT_EQ(prompt->Lines(), Lines{"RELOAD"});
    // Lines() answers at once, but the label is drawn only in a frame.
    arena.Run(0.05);
    bool drawn = false;
    for (const GuiLabelDraw& label : arena.world.Get<Gui>().LabelDraws()) drawn = drawn || label.text == "RELOAD";
    EXPECT_TRUE(drawn);

    gun("Pistolet")->bullets = 0;
    EXPECT_EQ(prompt->Lines(), (Lines{"NO AMMO", "2 OR > : BAT"}));
    hold(2);
    // The search goes forward from place 3 and finds the Mp5 at place 4, so the bat one step back
    // is not offered.
    gun("Kalash")->_bullets = gun("Kalash")->bullets = 0;
    EXPECT_EQ(prompt->Lines(), (Lines{"NO AMMO", "4 OR > : SMG"}));
    gun("Mp5")->_bullets = gun("Mp5")->bullets = 0;
    // Place 4 is now empty, so the search wraps round to the pistol at place 1, ahead of the bat
    // at 2. That is two steps forward or two back, and the tie goes to the next key.
    gun("Pistolet")->bullets = 5;
    EXPECT_EQ(prompt->Lines(), (Lines{"NO AMMO", "1 OR > : PISTOL"})) << "two steps either way: the next";
    // Only the bat is left: three steps forward but one back, so the hint turns to the previous
    // key.
    gun("Pistolet")->bullets = 0;
    EXPECT_EQ(prompt->Lines(), (Lines{"NO AMMO", "2 OR < : BAT"})) << "one step back";
    hold(1);
    EXPECT_EQ(prompt->Lines(), Lines{}) << "the bat needs no ammunition";
}

TEST(HitsFelt, AShotKicksTheDrawnViewAloneWhichSettlesBack) {
    ArenaRig arena;
    arena.Run(0.5);
    const Camera* camera = MainCamera(arena.world);
    const Quat before = camera->GetObject().Rotation();
    arena.Shoot();
    // A single frame, so that the kick is measured before it has had time to settle.
    arena.Run(ArenaRig::kFrame);
    const float kicked = Angle(camera->viewKick, Quat::Identity());
    EXPECT_GT(kicked, 1);
    EXPECT_LT(Angle(camera->GetObject().Rotation(), before), 1e-3f) << "the camera itself, which shots use, stays";
    // Turning the forward vector by the kick must raise it; the angle above would be the same for
    // a kick downwards.
    EXPECT_GT((camera->viewKick * Vec3::Forward()).y, 0) << "up";
    arena.Run(1);
    EXPECT_LT(Angle(camera->viewKick, Quat::Identity()), 0.01f);
}

TEST(HitsFelt, TheCrosshairOpensWithTheSpreadAndAShotAndClosesWhileAiming) {
    ArenaRig arena;
    arena.Run(1);
    const Crosshair* crosshair = arena.world.FindFirst<Crosshair>();
    ASSERT_TRUE(crosshair);
    const float pistol = crosshair->TargetGap();
    // gapPixels moves towards TargetGap() over time; after a second of standing still the two must
    // have met.
    EXPECT_NEAR(crosshair->gapPixels, pistol, 0.05f);
    // The image spans both sides of the centre, so its width is twice the gap plus 13: a gap of 10
    // would give 46.
    EXPECT_NEAR(arena.world.Find("PritselImage")->GetComponent<RectTransform>()->width, 2 * (pistol + 13), 0.1f);

    arena.Shoot();
    arena.Run(ArenaRig::kFrame);
    EXPECT_GT(crosshair->TargetGap(), pistol + 3) << "opened by the shot";
    arena.Run(1);
    EXPECT_NEAR(crosshair->TargetGap(), pistol, 0.01f);

    // A short tap is enough, since aiming is a toggle by default and stays on after the button is
    // let go.
    arena.buttons->held = {"ZoomButton"};
    arena.Run(0.05);
    arena.buttons->held.clear();
    arena.Run(1);
    EXPECT_FLOAT_EQ(crosshair->TargetGap(), crosshair->aimedGapPixels);
    EXPECT_NEAR(crosshair->gapPixels, crosshair->aimedGapPixels, 0.05f);

    WeaponChange* change = arena.world.FindFirst<WeaponChange>();
    change->weaponList.push_back(change->AllWeaponList[3]);
    change->NewWeapon();
    arena.Run(0.05);
    ASSERT_TRUE(arena.world.FindFirst<ShotgunController>());
    EXPECT_GT(crosshair->TargetGap(), 10 * pistol) << "the shotgun's fan is wide";
}

TEST(HitsFelt, AimingIsAToggleUnlessTheSettingsAskForItHeld) {
    TempDir dir;
    const std::string records = dir.Path() + "/records.db";
    {
        ArenaRig arena(records);
        arena.Run(0.5);
        const Camera* camera = MainCamera(arena.world);
        // Gives the field of view while the button is down and again after it is let go. A toggle
        // shows the same number twice, a held aim two different ones; 40 is aiming and 55 is not.
        auto tap = [&](double holdSeconds) {
            arena.buttons->held = {"ZoomButton"};
            arena.Run(holdSeconds);
            const float held = camera->fieldOfView;
            arena.buttons->held.clear();
            arena.Run(0.1);
            return std::pair{held, camera->fieldOfView};
        };
        EXPECT_EQ(tap(0.3), std::pair(40.0f, 40.0f)) << "the toggle: still aiming";
        // The second press ends the aim as it goes down, so 55 is already seen while the button is
        // held.
        EXPECT_EQ(tap(0.3), std::pair(55.0f, 55.0f));

        AimSetting* setting = arena.world.FindFirst<AimSetting>();
        ASSERT_TRUE(setting);
        setting->ToggleHoldToAim();
        // The fallback of -1 tells a missing record from a stored 0.
        EXPECT_EQ(arena.world.Get<RecordStore>().GetInt("HoldToAim", -1), 1);
        EXPECT_EQ(arena.world.Find("ToggleHoldToAimLabel"), nullptr) << "inside the closed settings panel";
        EXPECT_EQ(tap(0.3), std::pair(40.0f, 55.0f)) << "held: aiming until let go";

        // A weapon switched away while aiming keeps its toggle on; held, the next press aims.
        arena.buttons->held = {"ZoomButton"};
        arena.Run(0.1);
        // Switched while the button is still down and let go with the bat in hand, so the pistol
        // never sees the release.
        arena.world.FindFirst<WeaponChange>()->SelectWeapon(1);
        arena.Run(0.1);
        arena.buttons->held.clear();
        arena.Run(0.1);
        arena.world.FindFirst<WeaponChange>()->SelectWeapon(0);
        arena.Run(0.1);
        // The case is only worth testing if the toggle was really left on.
        ASSERT_TRUE(arena.Pistol()->_zoom);
        EXPECT_EQ(tap(0.3), std::pair(40.0f, 55.0f));
    }
    // The first arena ended with the block above, so this one can know the choice only from the
    // records file.
    ArenaRig next(records);
    next.Run(0.1);
    EXPECT_TRUE(next.world.FindFirst<AimSetting>()->holdToAim) << "every arena takes the stored choice";
}

}  // namespace
}  // namespace holdout::test
