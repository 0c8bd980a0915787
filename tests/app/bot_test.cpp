// The bot in the game's arenas: it acts only through the controls, and what a player would
// see it do there: turn to an enemy at a human rate, shoot its head in bursts, back away from
// one that comes near, reload, switch to a loaded weapon, take a crate, hold in front of the
// gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/recording/recording.h"
#include "bot_rig.h"
#include "game/directors/level_defense_script.h"
#include "game/directors/level_script1.h"
#include "game/flow/controls.h"
#include "game/player/player_health.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_controller.h"

namespace holdout::test {
namespace {

constexpr double kMatchCap = 1200;  // game seconds; every match here ends long before

nlohmann::json MatchOutcome(std::optional<DrivenSource::Plug> bot) {
    BotArena arena("Arena", bot, 5);
    EXPECT_TRUE(arena.RunUntilScene(scene_names::kResultsScene, kMatchCap));
    return RunOutcome(arena.world, arena.world.UnscaledTime());
}

TEST(Bot, UnpluggedItPlaysTheIdleMatchFrameForFrame) {
    const nlohmann::json idle = MatchOutcome(std::nullopt);
    EXPECT_EQ(MatchOutcome(DrivenSource::Plug::Out), idle);
    // Plugged in, the same bot changes the match.
    const nlohmann::json played = MatchOutcome(DrivenSource::Plug::In);
    EXPECT_GT(played["records"].value("K", 0), 0);
    EXPECT_GT(played["frames"].get<int>(), idle["frames"].get<int>());
}

float Heading(const Object& body) {
    const Vec3 f = body.Forward();
    return std::atan2(f.x, f.z) * kRadiansToDegrees;
}

float Turned(float from, float to) { return std::remainder(to - from, 360.0f); }

TEST(Bot, TurnsToAnEnemyItSeesNoFasterThanAPersonAndFacesItWithinTwoSeconds) {
    BotArena arena("Arena", DrivenSource::Plug::In);
    arena.HoldOffWaves();
    const Vec3 offset{-12, 0, -9};  // behind on the left: a turn of about 127 degrees
    arena.AddEnemy("Enemy3", offset, 3000);
    const float start = Heading(arena.Player());
    std::vector<float> headings{start};
    for (int frame = 0; frame < 120; ++frame) {
        arena.world.Frame(arena.step);
        headings.push_back(Heading(arena.Player()));
    }
    const float last = headings.back();
    // At most 220 degrees a second over any tenth of a second (6 frames). A physics step spends
    // the look of the frames since the one before, and at 60 frames a second every sixth frame
    // has none: a window may take in up to two frames' more.
    constexpr size_t kWindow = 6;
    float fastest = 0;
    for (size_t i = kWindow; i < headings.size(); ++i) {
        fastest = std::max(fastest, std::abs(Turned(headings[i - kWindow], headings[i])));
    }
    EXPECT_LE(fastest, 220 * (kWindow + 2) / 60.0f + 0.01f);
    EXPECT_GT(std::abs(Turned(start, last)), 90);
    const Vec3 to = arena.world.FindFirst<AIController>()->GetObject().Position() - arena.Player().Position();
    EXPECT_LT(std::abs(Turned(std::atan2(to.x, to.z) * kRadiansToDegrees, last)), 5);
}

WeaponController& Pistol(BotArena& arena) {
    return *arena.world.Find(scene_names::kPistolet)->GetComponent<WeaponController>();
}

// Carries the rifle too and, when take is set, holds it.
WeaponController& CarryRifle(BotArena& arena, bool take) {
    auto& change = *arena.Player().GetComponent<WeaponChange>();
    Object* rifle = change.AllWeaponList[1].Get();
    change.weaponList.push_back(rifle);
    if (take) change.NewWeapon();
    return *rifle->GetComponent<WeaponController>();
}

TEST(Bot, ShootsTheHeadInBurstsUntilTheEnemyDies) {
    BotArena arena("Arena", DrivenSource::Plug::In);
    arena.HoldOffWaves();
    CarryRifle(arena, true);
    AIController& enemy = arena.AddEnemy("Enemy3", {0, 0, 18}, 1500);
    const Input& input = arena.world.Get<Input>();
    int bursts = 0, longestBurst = 0, burst = 0;
    for (int frame = 0; frame < 600 && !enemy.startDestroy; ++frame) {
        arena.world.Frame(arena.step);
        if (input.GetButton(controls::kAttackButton)) {
            bursts += burst == 0;
            longestBurst = std::max(longestBurst, ++burst);
        } else {
            burst = 0;
        }
    }
    EXPECT_TRUE(enemy.startDestroy);
    EXPECT_GT(arena.world.FindFirst<LevelScript>()->hs, 0);
    EXPECT_GE(bursts, 2);
    EXPECT_LE(longestBurst, 0.7 * 60 + 1);
}

// A crawler stands 1.2 units tall: aiming at the height of a standing head would miss it.
TEST(Bot, AimsAtALowEnemyWhereItsBodyIsAndKillsIt) {
    BotArena arena("Arena", DrivenSource::Plug::In);
    arena.HoldOffWaves();
    CarryRifle(arena, true);
    AIController& enemy = arena.AddEnemy("Enemy1", {0, 0, 14}, 300);
    enemy.GetObject().SetLocalScale(Vec3{0.55f, 0.55f, 0.55f});
    enemy.aiSpeed = 0;
    EXPECT_NEAR(BodyHeight(enemy), 1.2f, 0.02f);
    arena.Run(10);
    EXPECT_TRUE(enemy.startDestroy);
}

TEST(Bot, BacksAwayFromAnEnemyThatComesNearButStaysInTheArena) {
    BotArena arena("Arena", DrivenSource::Plug::In);
    arena.HoldOffWaves();
    const Vec3 start = arena.Player().Position();
    AIController& enemy = arena.AddEnemy("Enemy3", {2.5f, 0, 2.5f}, 3000);
    arena.Run(2);
    const Vec3 apart = arena.Player().Position() - enemy.GetObject().Position();
    EXPECT_GT(std::hypot(apart.x, apart.z), 5);
    arena.Run(20);
    const Vec3 moved = arena.Player().Position() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 12);
}

TEST(Bot, ReloadsALowClipWhileNothingIsNear) {
    BotArena arena("Arena", DrivenSource::Plug::In);
    arena.HoldOffWaves();
    arena.Run(0.1);
    WeaponController& pistol = Pistol(arena);
    pistol._bullets = 2;
    pistol.bullets = 40;
    arena.Run(3);
    EXPECT_EQ(pistol._bullets, pistol.bulletsClip);
    EXPECT_EQ(pistol.bullets, 40 - (pistol.bulletsClip - 2));
}

TEST(Bot, SwitchesFromAnEmptyWeaponToALoadedOne) {
    BotArena arena("Arena", DrivenSource::Plug::In);
    arena.HoldOffWaves();
    arena.Run(0.1);
    WeaponController& pistol = Pistol(arena);
    pistol._bullets = pistol.bullets = 0;
    WeaponController& rifle = CarryRifle(arena, false);
    arena.Run(2);
    const auto& change = *arena.Player().GetComponent<WeaponChange>();
    EXPECT_EQ(change.weaponList[static_cast<size_t>(change.currentWeapon)].Get(), &rifle.GetObject());
}

TEST(Bot, WalksToACrateItSeesAndTakesIt) {
    BotArena arena("Arena", DrivenSource::Plug::In);
    arena.HoldOffWaves();
    auto& health = *arena.Player().GetComponent<PlayerHealth>();
    health.currentHealth = 50;
    const Vec3 start = arena.Player().Position();
    const Vec3 offset{-4, 0.5f, 9};
    arena.Add("HealthCrate", offset);
    float furthest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        arena.world.Frame(arena.step);
        const Vec3 moved = arena.Player().Position() - start;
        furthest = std::max(furthest, std::hypot(moved.x, moved.z));
    }
    EXPECT_EQ(health.currentHealth, 75);
    EXPECT_GT(furthest, std::hypot(offset.x, offset.z) - 2) << "it walked up to the crate";
}

TEST(Bot, WalksBackToTheGateAndHoldsInFrontOfIt) {
    BotArena arena("ArenaDefense", DrivenSource::Plug::In);
    LevelDefenseScript* director = arena.world.FindFirst<LevelDefenseScript>();
    ASSERT_NE(director, nullptr);
    director->t = director->ta = 1e9f;
    const Vec3 gate = arena.world.Find(scene_names::kGate)->Position();
    arena.Player().SetPosition(arena.Player().Position() + Vec3{6, 0, 20});
    arena.Run(10);
    const Vec3 from = arena.Player().Position() - gate;
    EXPECT_LT(std::hypot(from.x, from.z), 10);
    EXPECT_GT(from.z, 0) << "on the side the enemies come from";
}

// A level ends only when its every enemy is dead, and an enemy that has not seen the player
// waits where it is: with nothing to shoot it with, the bot goes to it.
TEST(Bot, InTheLevelSequenceItGoesAfterAnEnemyItCannotFightFromWhereItStands) {
    BotArena arena("ArenaLevels", DrivenSource::Plug::In);
    LevelScript1* director = arena.world.FindFirst<LevelScript1>();
    ASSERT_NE(director, nullptr);
    director->t = director->ta = 1e9f;
    arena.Run(0.1);
    WeaponController& pistol = Pistol(arena);
    pistol._bullets = pistol.bullets = 0;  // the bat, then
    AIController& enemy = arena.AddEnemy("Enemy3", {0, 0, 26}, 3000);
    ASSERT_GT(enemy.detectRange, 0);
    auto apart = [&] {
        const Vec3 between = arena.Player().Position() - enemy.GetObject().Position();
        return std::hypot(between.x, between.z);
    };
    const float before = apart();
    ASSERT_GT(before, enemy.detectRange) << "the enemy has not seen the player";
    arena.Run(20);
    EXPECT_LT(apart(), enemy.detectRange - 5);
}

}  // namespace
}  // namespace holdout::test
