/*
 * Fires, reloads and switches a firearm through simulated frames and checks the results on its
 * counters, its last hit, the HUD, the flash, enemies and impact effects. A test first calls Hold,
 * which builds the gun and applies the test's settings, then places targets, lets the gun become
 * ready and presses or holds the trigger. One timer, _fireSpeed, governs both the pause between
 * shots and the wait after a reload. Frames are 0.02 s long, so measured times are rounded to that
 * step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/weapons/weapon_controller.h"
#include "platform/anim/animation.h"
#include "platform/anim/animations.h"
#include "platform/anim/clip_library.h"
#include "platform/physics/rigidbody.h"
#include "platform/view/renderer.h"
#include "weapon_rig.h"

namespace holdout::test {
namespace {

// Also the length of the reload clip, so a change here moves the expected reload timing with it.
constexpr float kReloadSeconds = 1.0f;

// A firearm held by the rig, its model holding a "Reload" clip of kReloadSeconds, its flash
// one renderer; a wall of boxes 10 units ahead of the camera.
struct HeldFirearm {
    // gun and flash stay null until Hold has run, and the other members use them without a check.
    WeaponRig rig;
    WeaponController* gun = nullptr;
    Object* flash = nullptr;

    // Installs the clips, then adds the gun. configure may be empty; it runs last, so a test's
    // settings win over those made here.
    void Hold(const std::function<void(WeaponController&)>& configure) {
        auto library = std::make_shared<ClipLibrary>();
        library->Add(Clip{"RifleReload", kReloadSeconds, false, {}, {}});
        library->Add(Clip{"RifleFire", 0.2f, false, {}, {}});
        rig.world.Get<Animations>().SetLibrary(library);
        gun = rig.AddWeapon<WeaponController>("Kalash", [&](WeaponController& g) {
            Object* model = rig.world.CreateDormantObject("Model", &g.GetObject());
            // Each entry gives a library clip the name used on this model, so "Reload" plays
            // RifleReload.
            model->AddComponent<Animation>()->clips = {"Fire=RifleFire", "Reload=RifleReload"};
            flash = rig.world.CreateDormantObject("Flash", model);
            flash->AddComponent<Renderer>();
            g.animObject = model;
            g.muzzleFlash = flash;
            g.metalHit = rig.metal;
            g.bloodHit = rig.blood;
            if (configure) configure(g);
        });
    }
    // The wall is 0.2 thick and centred 0.1 further out, which puts its near face exactly at
    // distance.
    Object* Wall(float distance = 10) {
        return rig.AddBox("Wall", {0, WeaponRig::kEyeHeight, distance + 0.1f}, {100, 100, 0.2f});
    }
    bool FlashShown() const { return flash->GetComponent<Renderer>()->Enabled(); }
};

// HeldFirearm is kept apart from the fixture so that a test can also build one for each case of a
// table.
struct Firearm : ::testing::Test, HeldFirearm {};

TEST_F(Firearm, WithoutSpreadEveryShotFliesAlongTheCameraForwardAxis) {
    Hold([](WeaponController& g) { g.fireSpeed = 0.05f; });
    rig.player->SetLocalRotation(Quat::Euler(0, 33, 0));
    rig.eye->SetLocalRotation(Quat::Euler(-12, 0, 0));
    // Taken after both the turn and the tilt, so they describe the final line of sight.
    const Vec3 origin = rig.eye->Position(), forward = rig.eye->Forward();
    rig.AddBox("Block", origin + forward * 90, {60, 60, 60});
    rig.Frame(5);
    for (int shot = 0; shot < 5; ++shot) {
        rig.Press(controls::kAttackButton);
        rig.Frame(3);
        const Vec3 along = Normalized(gun->hit.point - origin);
        // For unit vectors the length of the cross product is the sine of the angle between them,
        // near zero for the opposite direction too; the dot product rules that out.
        EXPECT_LT(Length(Cross(along, forward)), 1e-5f) << shot;
        EXPECT_GT(Dot(along, forward), 0.99f);
    }
    // The clip began with 30 and five single presses were made.
    EXPECT_EQ(gun->_bullets, 25);
}

TEST_F(Firearm, SpreadIsASquareNotACone) {
    const float spread = 0.1f;
    Hold([&](WeaponController& g) {
        g.tochnost = spread;
        g.fireSpeed = 0.02f;
        g.automat = true;
        // Clip and capacity are raised together so that 400 shots run without a reload between
        // them.
        g._bullets = 400;
        g.bulletsClip = 400;
    });
    Wall();
    rig.input.held.emplace(controls::kAttackButton);
    float widest = 0;
    int corners = 0, shots = 0;
    while (gun->_bullets > 0 && shots < 1000) {
        const int before = gun->_bullets;
        rig.Frame();
        // Between shots hit still holds the previous point, so only a frame that used up a bullet
        // is measured.
        if (gun->_bullets == before) continue;
        ++shots;
        // On the wall 10 units ahead, the offsets are ten times the drawn ones.
        const float x = gun->hit.point.x / 10, y = (gun->hit.point.y - WeaponRig::kEyeHeight) / 10;
        EXPECT_NEAR(x, gun->xRange, 1e-5f);
        EXPECT_NEAR(y, gun->yRange, 1e-5f);
        EXPECT_LE(std::abs(gun->xRange), spread);
        EXPECT_LE(std::abs(gun->yRange), spread);
        widest = std::max(widest, std::sqrt(x * x + y * y));
        // Counts shots in the outer fifth of both axes. With even, independent draws that is 0.2 *
        // 0.2, or 4 in 100, about 16 of 400, so asking for 5 leaves a wide margin.
        if (std::abs(x) > 0.8f * spread && std::abs(y) > 0.8f * spread) ++corners;
    }
    EXPECT_EQ(shots, 400);
    // A corner of the square lies at 1.41 times the spread, while a circular spread would stop at
    // 1.
    EXPECT_GT(widest, 1.1f * spread);  // past the circle a cone would keep to
    EXPECT_GE(corners, 5);
}

TEST_F(Firearm, AutomaticFireEmptiesTheClipReloadsTheReserveAndResumesAfterTheReloadClip) {
    Hold([](WeaponController& g) {
        g.automat = true;
        g.fireSpeed = 0.1f;
        g._bullets = 3;
        g.bullets = 10;
    });
    EXPECT_EQ(rig.AmmoText(), "3 / 10");
    struct Event {
        double time;
        int clip, reserve;
    };
    std::vector<Event> events;
    rig.input.held.emplace(controls::kAttackButton);
    int clip = gun->_bullets, reserve = gun->bullets;
    bool idleSeen = false;
    // Records each change of clip or reserve: 3 falls to 2, 1 and 0, the reload moves the 10 in
    // reserve into the clip, and the next shot leaves 9. The trigger stays held throughout; 100
    // frames, 2 s, is the limit.
    for (int frame = 0; frame < 100 && events.size() < 5; ++frame) {
        rig.Frame();
        if (gun->_bullets != clip || gun->bullets != reserve) {
            clip = gun->_bullets;
            reserve = gun->bullets;
            events.push_back({rig.world.Time(), clip, reserve});
            EXPECT_EQ(rig.AmmoText(), std::to_string(clip) + " / " + std::to_string(reserve));
        }
        if (gun->reloadIdle) {
            idleSeen = true;
            // With fireSpeed at 0.1 this asks for a timer below 0.02: the reload state ends as the
            // timer climbs past zero, with one step allowed for rounding.
            EXPECT_LT(gun->_fireSpeed + 0.1f, gun->fireSpeed + 0.02f);
        }
    }
    // Stops the test here if events are missing, as the lines below index all five.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ((std::vector<int>{events[0].clip, events[1].clip, events[2].clip, events[3].clip, events[4].clip}),
              (std::vector<int>{2, 1, 0, 10, 9}));
    EXPECT_EQ(events[3].reserve, 0);
    EXPECT_TRUE(idleSeen);
    EXPECT_FALSE(gun->reloadIdle);
    // One shot per fireSpeed, rounded up to whole frames; the reload at the next ready frame.
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(events[i].time - events[i - 1].time, 0.1, 0.021) << i;
    // The timer climbs from minus the reload clip's length back to fireSpeed.
    EXPECT_NEAR(events[4].time - events[3].time, kReloadSeconds + 0.1, 0.021);
}

TEST_F(Firearm, SingleShotNeedsAPressAndReloadsInsteadOfFiringOnAnEmptyClip) {
    Hold([](WeaponController& g) {
        g.fireSpeed = 0.1f;
        g._bullets = 1;
        g.bullets = 2;
    });
    // Ten frames, 0.2 s, exceed the fireSpeed of 0.1, so the gun is ready.
    rig.Frame(10);
    rig.input.held.emplace(controls::kAttackButton);
    rig.Frame(20);  // held: one shot only
    EXPECT_EQ(gun->_bullets, 0);
    rig.input.held.clear();
    // A frame with the button up is needed for the next press to count as a new one.
    rig.Frame();
    rig.Press(controls::kAttackButton);  // the empty clip reloads instead
    EXPECT_EQ(gun->_bullets, 2);
    EXPECT_EQ(gun->bullets, 0);
    // The reload sets the timer to minus the clip's length, and the press ends one frame later, so
    // it stands at -0.98.
    EXPECT_FLOAT_EQ(gun->_fireSpeed, -kReloadSeconds + WeaponRig::kStep);
    EXPECT_EQ(rig.AmmoText(), "2 / 0");
}

TEST_F(Firearm, AReloadWithAFullClipOrNoReserveOnlyHidesTheFlashAndRefreshesTheText) {
    Hold([](WeaponController& g) {
        g.bulletsClip = 5;
        g._bullets = 5;
        g.bullets = 7;
    });
    // The first round has a full clip of 5 and a reserve of 7, the second a clip of 2 and no
    // reserve; neither can move a bullet.
    for (int reserve : {7, 0}) {
        gun->bullets = reserve;
        gun->_bullets = reserve ? 5 : 2;
        // A text that neither round's counts could give, and a flash switched on by hand, so that
        // both must be changed by Reload itself.
        rig.hud->SetAmmo(-1, -1);
        flash->GetComponent<Renderer>()->SetEnabled(true);
        gun->Reload();
        EXPECT_EQ(rig.AmmoText(), std::to_string(gun->_bullets) + " / " + std::to_string(reserve));
        EXPECT_FALSE(FlashShown());
        EXPECT_FALSE(gun->reloadIdle);
    }
}

TEST_F(Firearm, FlashShowsForATenthOfASecondTurnedFurtherEachShot) {
    Hold([](WeaponController& g) { g.fireSpeed = 0.3f; });
    rig.Frame(20);
    // Taken before the shot, since the turn is measured against it.
    const Quat rest = flash->localRotation;
    rig.input.held.emplace(controls::kAttackButton);
    rig.Frame();
    EXPECT_NEAR(Angle(flash->localRotation, rest), 150, 0.01f);
    int shown = 0;
    // Counting starts in the frame after the shot: 0.1 s is five frames. The whole loop lasts 0.2
    // s, less than the fireSpeed of 0.3.
    for (int frame = 0; frame < 10; ++frame) {
        rig.Frame();
        shown += FlashShown();
    }
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(FlashShown());
}

TEST_F(Firearm, AnEmptyAutomaticClicksOncePerHalfSecondAndIsNotSilencedByASwitch) {
    Hold([](WeaponController& g) {
        g.automat = true;
        g._bullets = 0;
        g.bullets = 0;
    });
    rig.Frame(10);
    rig.input.held.emplace(controls::kAttackButton);
    int clicks = 0;
    // s is true while a click may sound and false during the half second after one.
    bool could = gun->s;
    for (int frame = 0; frame < 60; ++frame) {  // 1.2 s
        rig.Frame();
        // A fall from true to false marks a click. They come at about 0, 0.5 and 1.0 s, three
        // within 1.2 s.
        if (could && !gun->s) ++clicks;
        could = gun->s;
    }
    EXPECT_EQ(clicks, 3);
    // Put away during the lockout and held again: the click sounds at once.
    rig.input.held.clear();
    rig.Frame();
    rig.input.held.emplace(controls::kAttackButton);
    rig.Frame();
    // The switch must happen inside a lockout, or the rest of the test would prove nothing.
    ASSERT_FALSE(gun->s);
    gun->GetObject().SetActive(false);
    rig.Frame(30);
    gun->GetObject().SetActive(true);
    // Asked before another frame runs, so the gun is ready as soon as it is active again.
    EXPECT_TRUE(gun->s);
    rig.Frame();
    EXPECT_FALSE(gun->s);
}

TEST(FirearmHits, OnlyAHitStrictlyAbove1Point7IsAHeadshotWorthThreeTimesTheDamage) {
    struct Case {
        float height;  // of the hit point: the eye's, the shot being level
        int modeFlag;
        int damage;
        int survivalHeadshots, defenseHeadshots;
    };
    // A bullet does 20 and a headshot 60. Flag 0 credits the headshot to survival, 1 to defense
    // and 2 to neither, and a height of exactly 1.7 is still a body hit.
    const Case cases[] = {
        {1.0f, 0, 20, 0, 0}, {1.7f, 0, 20, 0, 0},  {1.701f, 0, 60, 1, 0}, {1.75f, 1, 60, 0, 1},
        {1.7f, 1, 20, 0, 0}, {1.75f, 2, 60, 0, 0},  // the level arena's flag: the level director's, not Defense's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        HeldFirearm held;
        ModeScript::m = c.modeFlag;  // copied as the weapon is enabled
        held.Hold({});
        // The flag is shared by the whole program, so it is put back at once and cannot leak into
        // other tests.
        ModeScript::m = 0;
        WeaponRig& at = held.rig;
        // Raises or lowers the player until the eye is at the wanted height. The shot is level, so
        // it strikes at that height.
        at.player->SetLocalPosition({0, c.height - WeaponRig::kEyeHeight, 0});
        AIController* enemy = at.AddEnemy({0, 0, 5});
        at.Frame(10);
        at.Press(controls::kAttackButton);
        EXPECT_FLOAT_EQ(held.gun->hit.point.y, c.height);
        EXPECT_EQ(enemy->aiHealth, 1000 - c.damage);
        EXPECT_EQ(at.survival->hs, c.survivalHeadshots);
        EXPECT_EQ(at.defense->hs, c.defenseHeadshots);
        EXPECT_EQ(at.Count("Blood"), 1);
        EXPECT_EQ(at.Count("Metal"), 0);
    }
}

TEST_F(Firearm, ARayStopsAtTheFirstNonEnemyAndPassesDyingEnemies) {
    Hold([](WeaponController& g) { g.fireSpeed = 0.05f; });
    AIController* behindWall = rig.AddEnemy({0, 0, 8});
    Object* wall = Wall(5);
    rig.Frame(5);
    rig.Press(controls::kAttackButton);
    EXPECT_EQ(behindWall->aiHealth, 1000);
    EXPECT_EQ(rig.Count("Metal"), 1);
    EXPECT_NEAR(gun->hit.point.z, 5, 1e-3f);

    // A dying enemy on layer 2 in front of the wall lets the shot through to it.
    rig.world.Destroy(wall);
    // With the wall gone, the shot passes this enemy and takes 20 from the one at z 8.
    AIController* dying = rig.AddEnemy({0, 0, 3});
    dying->GetObject().layer = kIgnoreRaycastLayer;
    rig.Press(controls::kAttackButton);
    EXPECT_EQ(dying->aiHealth, 1000);
    EXPECT_EQ(behindWall->aiHealth, 980);
    EXPECT_EQ(rig.Count("Blood"), 1);
}

TEST_F(Firearm, ImpactsSitOnTheSurfaceAndGoAfterASecondAndLooseBodiesArePushed) {
    Hold({});
    Object* crate = rig.AddBox("Crate", {0, WeaponRig::kEyeHeight, 4}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    body->useGravity = false;
    rig.Frame(10);
    rig.Press(controls::kAttackButton);
    Object* effect = rig.world.Find("Metal");
    ASSERT_TRUE(effect);
    // The effect is a child of what it struck, so it follows the crate when the shot pushes it.
    EXPECT_EQ(effect->Parent(), crate);
    const Vec3 onCrate = crate->InverseTransformPoint(effect->Position());  // it moves with the crate
    // The crate's near face is at -0.5 in its own space, so the effect floats 0.001 in front of
    // it.
    EXPECT_NEAR(onCrate.z, -0.501f, 1e-4f);
    EXPECT_NEAR(onCrate.y, 0, 1e-4f);
    // The effect's up axis points out of the surface, back towards the shooter.
    EXPECT_NEAR(Dot(effect->Up(), Vec3{0, 0, -1}), 1, 1e-4f);
    EXPECT_GT(body->Velocity().z, 0.05f);
    EXPECT_NEAR(body->Velocity().x, 0, 1e-4f);
    // The effect is still there after about 0.9 s and gone after about 1.1 s, which brackets its
    // one second.
    rig.Frame(45);
    EXPECT_EQ(rig.Count("Metal"), 1);
    rig.Frame(10);
    EXPECT_EQ(rig.Count("Metal"), 0);
}

TEST_F(Firearm, ShowsItsIconAndTheAmmunitionWhileHeld) {
    Hold({});
    rig.AddWeapon<WeaponController>("Mp5");
    rig.AddWeapon<WeaponController>("Pistolet");
    EXPECT_TRUE(rig.Shown(rig.hud->avtomatImage));
    EXPECT_TRUE(rig.Shown(rig.hud->ammoText));
    // Weapons follow one another in the order they were added: this press brings the Mp5, the next
    // the Pistolet.
    rig.Press(controls::kRightButton);
    EXPECT_FALSE(rig.Shown(rig.hud->avtomatImage));
    EXPECT_TRUE(rig.Shown(rig.hud->mp5Image));
    EXPECT_TRUE(rig.sway->mp5);
    EXPECT_TRUE(rig.Shown(rig.hud->ammoText));
    EXPECT_EQ(rig.AmmoText(), "30 / 65");
    // A second switch while the first motion runs still clears the submachine gun's flag.
    rig.Press(controls::kRightButton);
    EXPECT_FALSE(rig.sway->mp5);
    EXPECT_FALSE(rig.Shown(rig.hud->mp5Image));
    EXPECT_TRUE(rig.Shown(rig.hud->pistoletImage));
}

}  // namespace
}  // namespace holdout::test
