// Two hours of game time of the bot playing match after match, menus between: what a match
// leaves (effects, remains, crates, sounds, enemies) goes, so the live objects stay bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "bot_rig.h"
#include "game/player/ammo_pickup.h"
#include "game/player/parachute_pickup.h"
#include "platform/audio/audio_source.h"

namespace holdout::test {
namespace {

constexpr double kSoakSeconds = 2 * 60 * 60;
constexpr float kSoakFps = 30;  // coarse, so that the sanitizer build runs it in minutes

// What lives at one moment.
std::map<std::string, size_t> Census(const World& world) {
    std::map<std::string, size_t> census;
    census["objects"] = world.AllObjects().size();
    size_t enemies = 0, dying = 0;
    for (const AIController* enemy : world.FindAll<AIController>()) ++(enemy->startDestroy ? dying : enemies);
    census["enemies"] = enemies;
    census["remains"] = dying;  // dead, their bodies still in the arena
    size_t effects = 0;
    for (const Object* root : world.RootObjects()) effects += root->name == "BloodHit" || root->name == "MetalHit";
    census["effects"] = effects;
    census["crates"] = world.FindAll<ParachutePickup>().size() + world.FindAll<AmmoPickup>().size();
    size_t voices = 0;
    for (const AudioSource* source : world.FindAll<AudioSource>()) voices += source->Voices().size();
    census["voices"] = voices;
    return census;
}

TEST(BotSoak, TwoHoursOfMatchesLeaveNothingBehind) {
    BotArena arena("Arena", DrivenSource::Plug::In, 11, kSoakFps);
    std::map<std::string, size_t> peak;
    std::vector<size_t> atResults;  // live objects as each results screen opens
    std::string scene = arena.world.SceneName();
    const auto frames = static_cast<long>(kSoakSeconds * kSoakFps);
    for (long frame = 0; frame < frames; ++frame) {
        arena.world.Frame(arena.step);
        if (arena.world.SceneName() != scene) {
            scene = arena.world.SceneName();
            if (scene == scene_names::kResultsScene) atResults.push_back(arena.world.AllObjects().size());
        }
        if (frame % static_cast<long>(kSoakFps) == 0) {
            for (const auto& [what, count] : Census(arena.world)) peak[what] = std::max(peak[what], count);
        }
    }
    std::string figures;
    for (const auto& [what, count] : peak) figures += " " + what + " " + std::to_string(count);
    RecordProperty("peaks", figures);
    std::printf("%zu matches; peaks:%s\n", atResults.size(), figures.c_str());

    ASSERT_GE(atResults.size(), 10u) << "the bot plays on through the menus";
    for (size_t count : atResults) EXPECT_EQ(count, atResults.front()) << "a match left objects behind";
    // Far above what a match holds at once, far below what a leak reaches in two hours.
    EXPECT_LT(peak["objects"], 1500u);
    EXPECT_LT(peak["enemies"], 60u);
    EXPECT_LT(peak["remains"], 30u);
    EXPECT_LT(peak["effects"], 60u);
    EXPECT_LT(peak["crates"], 60u);
    EXPECT_LT(peak["voices"], 100u);
}

}  // namespace
}  // namespace holdout::test
