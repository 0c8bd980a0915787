/*
 * Checks the player's health from the first hit to the end of the match: damage, healing, the
 * damage sound, the screen tint and the death. Tests set currentHealth directly to reach a
 * starting point, then call ApplyDamage or AddHealth and run frames. A lethal hit starts a timed
 * death during which the view sinks, and when it ends a match director is told once. Fake
 * directors count those calls, so the tests can see which one was chosen.
 */
#include <gtest/gtest.h>

#include <optional>

#include "fixtures/fake_director.h"
#include "game/flow/controls.h"
#include "game/flow/match_director.h"
#include "game/flow/mode_script.h"
#include "game/flow/record_keys.h"
#include "platform/store/record_store.h"
#include "platform/ui/gui.h"
#include "player_rig.h"

namespace holdout::test {
namespace {

TEST(PlayerHealth, EachHitTakesHalfItsValueWhateverTheMessageCarries) {
    struct Row {
        float before;
        MessageArg damage;
        float after;
    };
    // Whole and fractional arguments must act alike, so 25 and 25.0f both take 12.5. The last row
    // shows that health below zero goes on falling.
    const Row rows[] = {{100, 10, 95}, {100, 25, 87.5f}, {100, 25.0f, 87.5f}, {30, 7, 26.5f}, {-5, 10, -10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before);
        BodyRig rig;
        // Clearing the flag marks the player as already dying, so the hit on negative health does
        // not begin a new death.
        rig.health->startPlayerDie = row.before > 0;
        rig.health->currentHealth = row.before;
        // The return value of 1 shows that exactly one receiver took the message.
        EXPECT_EQ(rig.world.SendMessage(*rig.player, "ApplyDamage", row.damage), 1);
        EXPECT_EQ(rig.health->currentHealth, row.after);
    }
}

TEST(PlayerHealth, EnemiesFindItAsThePlayersTarget) {
    BodyRig rig;
    EXPECT_EQ(FindAttackTarget(rig.world, AttackTarget::Kind::Player), rig.health);
    // The rig has no gate, so a search for that kind finds nothing.
    EXPECT_EQ(FindAttackTarget(rig.world, AttackTarget::Kind::Gate), nullptr);
}

TEST(PlayerHealth, TheDamageSoundPlaysAtMostOnceInFiftyFiveHundredths) {
    BodyRig rig;
    rig.Run(BodyRig::kStep);
    struct Hit {
        double at;  // seconds after the first
        bool sounds;
    };
    // Silent hits do not prolong the wait: the hit at 0.6 sounds though another came 0.1 before
    // it, because the last one heard was at 0. The next to sound, at 1.3, comes 0.7 after that.
    const Hit hits[] = {{0, true}, {0.3, false}, {0.5, false}, {0.6, true}, {0.62, false}, {1.3, true}};
    double now = 0;
    float health = 100;
    for (const Hit& hit : hits) {
        SCOPED_TRACE(hit.at);
        // Times are counted from the first hit, so only the difference from the previous one is
        // run.
        rig.Run(hit.at - now);
        now = hit.at;
        rig.health->ApplyDamage(4);
        health -= 2;
        EXPECT_EQ(rig.health->currentHealth, health) << "every hit counts";
        EXPECT_EQ(rig.JustStarted("player_damage"), hit.sounds ? 1 : 0);
        EXPECT_TRUE(rig.health->dSound);
    }
    // Longer than the 0.55 s window, so the flag clears and the timer returns to 0.
    rig.Run(0.6);
    EXPECT_FALSE(rig.health->dSound);
    EXPECT_EQ(rig.health->damageSoundTimer, 0);
}

TEST(PlayerHealth, HealingStopsAtAHundredAndTouchesNothingElse) {
    struct Row {
        float before, health, after;
    };
    // Healing from -20 gives -10: it neither revives the player nor starts a death.
    for (const Row& row : {Row{90, 25, 100}, Row{50, 25, 75}, Row{100, 5, 100}, Row{-20, 10, -10}}) {
        SCOPED_TRACE(row.before);
        BodyRig rig;
        rig.health->currentHealth = row.before;
        rig.health->AddHealth(row.health);
        EXPECT_EQ(rig.health->currentHealth, row.after);
        EXPECT_FALSE(rig.health->dSound);
        EXPECT_TRUE(rig.health->startPlayerDie);
    }
}

TEST(PlayerHealth, DeathBeginsAtExactlyZeroButNotAtAHalf) {
    struct Row {
        float before, damage;
        bool dies;
    };
    // Damage is halved first: 1 - 2 / 2 is exactly 0 and dies, while 1 - 1 / 2 leaves 0.5 and
    // lives.
    for (const Row& row : {Row{1, 2, true}, Row{1, 1, false}, Row{10, 40, true}, Row{0.25f, 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << row.before << " - " << row.damage << " / 2");
        BodyRig rig;
        rig.Run(BodyRig::kStep);
        rig.health->currentHealth = row.before;
        rig.health->ApplyDamage(row.damage);
        EXPECT_EQ(rig.health->startPlayerDie, !row.dies);
        EXPECT_EQ(rig.JustStarted("player_death"), row.dies ? 1 : 0);
    }
}

struct ModeRow {
    // Empty means the record is never written, as in a fresh store.
    std::optional<int> storedMode;
    int modeFlag;        // the enemies' selector, which the death ignores
    bool levelDirector;  // the level arena's director runs too
    MatchDirector::Kind ends;
};

TEST(PlayerHealth, OneDeathUnderRepeatedLethalHitsEndsTheMatchOnceThroughTheStoredMode) {
    const ModeRow rows[] = {
        {std::nullopt, 1, false, MatchDirector::Kind::Survival},
        {record_keys::kModeSurvival, 1, false, MatchDirector::Kind::Survival},
        {record_keys::kModeDefense, 0, false, MatchDirector::Kind::Defense},
        // In the level arena the stored mode is that of an earlier match: its director ends it.
        {record_keys::kModeDefense, 0, true, MatchDirector::Kind::Levels},
    };
    // This flag is static and outlives each rig, so it is put back at the end; otherwise later
    // tests in the same process would see the last row's value.
    const int savedFlag = ModeScript::m;
    for (const ModeRow& row : rows) {
        SCOPED_TRACE(row.storedMode ? *row.storedMode : -1);
        BodyRig rig;
        ModeScript::m = row.modeFlag;
        if (row.storedMode) rig.world.Get<RecordStore>().SetInt(record_keys::kMode, *row.storedMode);
        FakeDirector* survival = AddFakeDirector(rig.world, MatchDirector::Kind::Survival);
        FakeDirector* defense = AddFakeDirector(rig.world, MatchDirector::Kind::Defense);
        // Null in rows without a level director, which the loop over the others below has to skip.
        FakeDirector* levels = row.levelDirector ? AddFakeDirector(rig.world, MatchDirector::Kind::Levels) : nullptr;
        FakeDirector* chosen = row.ends == MatchDirector::Kind::Levels     ? levels
                               : row.ends == MatchDirector::Kind::Survival ? survival
                                                                           : defense;
        rig.Run(BodyRig::kStep);

        rig.health->currentHealth = 10;
        // Halved to 10, this brings health to exactly 0 and starts the death.
        rig.health->ApplyDamage(20);
        EXPECT_FALSE(rig.health->startPlayerDie);
        // A lethal hit every frame while dying: health goes on falling, nothing starts again.
        for (int frame = 0; frame < 70; ++frame) {
            rig.Run(BodyRig::kStep);
            rig.health->ApplyDamage(10);
            EXPECT_EQ(rig.JustStarted("player_death"), 0);
        }
        // From 0, seventy hits of 10 take 5 each, which makes -350.
        EXPECT_EQ(rig.health->currentHealth, -350);
        EXPECT_EQ(chosen->levelDone, 0) << "still dying after 1.4 s";
        // This brings the time since the lethal hit to 1.6 s, so the death must end between 1.4
        // and 1.6 s.
        rig.Run(0.2);
        EXPECT_EQ(chosen->levelDone, 1);
        rig.health->ApplyDamage(50);
        // Neither another hit nor more time may report the end again.
        rig.Run(3);
        EXPECT_EQ(chosen->levelDone, 1);
        for (FakeDirector* other : {survival, defense, levels}) {
            if (other && other != chosen) {
                EXPECT_EQ(other->levelDone, 0);
            }
        }
    }
    ModeScript::m = savedFlag;
}

// An arena entered directly, or by a road that leaves "Mode" as an earlier match wrote it:
// the arena's own wave director ends the match all the same.
TEST(PlayerHealth, AStaleStoredModeEndsTheMatchThroughTheArenasOwnDirector) {
    for (MatchDirector::Kind arena : {MatchDirector::Kind::Survival, MatchDirector::Kind::Defense}) {
        for (std::optional<int> storedMode : {std::optional<int>(), std::optional<int>(record_keys::kModeSurvival),
                                              std::optional<int>(record_keys::kModeDefense)}) {
            SCOPED_TRACE(testing::Message()
                         << "arena " << static_cast<int>(arena) << ", Mode " << (storedMode ? *storedMode : -1));
            BodyRig rig;
            if (storedMode) rig.world.Get<RecordStore>().SetInt(record_keys::kMode, *storedMode);
            // The only director in this world, so it must be told even when the stored mode names
            // the other kind.
            FakeDirector* director = AddFakeDirector(rig.world, arena);
            rig.Run(BodyRig::kStep);
            // Half of 200 takes the full 100, and the 2 s that follow outlast the death.
            rig.health->ApplyDamage(200);
            rig.Run(2);
            EXPECT_EQ(director->levelDone, 1);
        }
    }
}

TEST(PlayerHealth, WhileDyingTheViewSinksToTheFeetAndTheBodyStillWalksAndTurns) {
    BodyRig rig;
    rig.Settle();
    rig.input.Set(controls::kVertical, 1);
    rig.input.Set(controls::kMouseX, 1);
    // The physics step reads the axes of the frame before, so one frame passes before walking and
    // turning are measured.
    rig.Run(BodyRig::kStep);
    rig.health->ApplyDamage(200);
    float height = rig.eye->localPosition.y;
    EXPECT_NEAR(height, BodyRig::kEyeHeight * (1 - 7 * BodyRig::kStep), 1e-4f)
        << "the first pass runs in the starting call";
    const Vec3 start = rig.player->Position();
    const float yaw = Angle(rig.player->Rotation(), Quat::Identity());
    for (int frame = 0; frame < 20; ++frame) {
        rig.Run(BodyRig::kStep);
        // Each frame keeps 1 - 7 * 0.02 = 0.86 of the height, so the eye nears the feet ever more
        // slowly and never jumps there.
        EXPECT_NEAR(rig.eye->localPosition.y, height * (1 - 7 * BodyRig::kStep), 1e-4f);
        height = rig.eye->localPosition.y;
    }
    EXPECT_EQ(rig.eye->localPosition.x, 0);
    EXPECT_EQ(rig.eye->localPosition.z, 0);
    // Twenty frames of 0.02 s at speed 5 make 2 units, and at 12 degrees a second the turn is 4.8
    // degrees.
    EXPECT_NEAR(Distance(rig.player->Position(), start), 20 * BodyRig::kStep * 5, 0.05f);
    EXPECT_NEAR(Angle(rig.player->Rotation(), Quat::Identity()) - yaw, 20 * BodyRig::kStep * 12, 1e-2f);
}

TEST(PlayerHealth, TheTintDeepensAsHealthFallsAndIsNotHeldBelowOne) {
    struct Row {
        float health, alpha;
    };
    BodyRig rig;
    // Alpha is 1 - health / 100 with no upper limit, so -20 gives 1.2.
    for (const Row& row : {Row{100, 0}, Row{50, 0.5f}, Row{0, 1}, Row{75, 0.25f}, Row{-20, 1.2f}}) {
        SCOPED_TRACE(row.health);
        rig.health->currentHealth = row.health;
        rig.Run(BodyRig::kStep);
        const std::vector<GuiTextureDraw>& draws = rig.world.Get<Gui>().TextureDraws();
        // One draw after each run shows that the list holds a single frame's draws and does not
        // grow.
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].texture, "damage");
        EXPECT_EQ(draws[0].tint.r, 1);
        EXPECT_EQ(draws[0].tint.g, 1);
        EXPECT_EQ(draws[0].tint.b, 1);
        EXPECT_FLOAT_EQ(draws[0].tint.a, row.alpha);
        const ScreenRect screen = rig.world.Get<Gui>().FullScreen();
        EXPECT_EQ(draws[0].rect.width, screen.width);
        EXPECT_EQ(draws[0].rect.height, screen.height);
    }
    rig.health->damageTexture.clear();
    rig.Run(BodyRig::kStep);
    EXPECT_TRUE(rig.world.Get<Gui>().TextureDraws().empty()) << "no texture draws nothing";
}

}  // namespace
}  // namespace holdout::test
