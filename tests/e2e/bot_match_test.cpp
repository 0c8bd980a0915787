// Whole bot matches as `holdout sim --bot` plays them: each arena to its end with kills and
// headshots that make up the stored score, the same match again from the same seed, and
// again from its recording.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holdout_process.h"
#include "kill_awards.h"

namespace holdout::test {
namespace {

struct ArenaKeys {
    const char* scene;
    const char* end;  // the scene the match ends in
    const char* scores;
    const char* kills;  // null: the level sequence stores no kills, but the levels cleared
    const char* headshots;
};

std::vector<std::string> BotMatch(const char* scene, const std::string& dataDir, const char* end = "ResultsScene") {
    return {"sim",           "--scene", scene,       "--bot", "--seed",     "1",
            "--until-scene", end,       "--seconds", "3600",  "--data-dir", dataDir};
}

nlohmann::json WithoutWallTime(nlohmann::json summary) {
    summary.erase("wall_ms");
    return summary;
}

class BotMatchTo : public ::testing::TestWithParam<ArenaKeys> {};

TEST_P(BotMatchTo, ItsEndWithHeadshotsAndAScoreOfAwardsPlusFivePerHeadshot) {
    const ArenaKeys& arena = GetParam();
    TempDir dir;
    HoldoutRun run = RunHoldout(BotMatch(arena.scene, dir.Path(), arena.end));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json summary = run.Json();
    ASSERT_EQ(summary["scene"], arena.end);
    const nlohmann::json& records = summary["records"];
    const int headshots = records.value(arena.headshots, 0), score = records.value(arena.scores, 0);
    EXPECT_GT(headshots, 0);
    if (arena.kills) {
        const int kills = records.value(arena.kills, 0);
        EXPECT_GT(kills, 0);
        EXPECT_TRUE(SumOfAwards(score - 5 * headshots, kills, KillAwards()))
            << score << " for " << kills << " kills and " << headshots << " headshots";
    } else {
        EXPECT_GT(records.value("Level", 0), 0) << "levels cleared";
        EXPECT_FALSE(KillCountsFor(score - 5 * headshots, KillAwards()).empty())
            << score << " with " << headshots << " headshots";
    }
}

// Survival and Defense end on the results screen; the level sequence, once the player falls,
// on the mode-select screen.
INSTANTIATE_TEST_SUITE_P(Arenas, BotMatchTo,
                         ::testing::Values(ArenaKeys{"Arena", "ResultsScene", "Scores", "K", "HS"},
                                           ArenaKeys{"ArenaDefense", "ResultsScene", "ScoresD", "KD", "HSD"},
                                           ArenaKeys{"ArenaLevels", "ModeScene", "Scores", nullptr, "AllHS"}),
                         [](const auto& info) { return std::string(info.param.scene); });

class BotMatchAgain : public ::testing::TestWithParam<ArenaKeys> {};

TEST_P(BotMatchAgain, FromTheSameSeedAndFromItsRecordingItEndsTheSame) {
    const ArenaKeys& arena = GetParam();
    TempDir first, second;
    const std::string recording = first.Path() + "/bot.rec";
    std::vector<std::string> recorded = BotMatch(arena.scene, first.Path());
    recorded.insert(recorded.end(), {"--record", recording});
    HoldoutRun original = RunHoldout(recorded);
    ASSERT_EQ(original.status, 0) << original.err;
    HoldoutRun again = RunHoldout(BotMatch(arena.scene, second.Path()));
    ASSERT_EQ(again.status, 0) << again.err;
    HoldoutRun replayed = RunHoldout({"sim", "--replay", recording});
    ASSERT_EQ(replayed.status, 0) << replayed.err;

    const nlohmann::json summary = WithoutWallTime(original.Json());
    EXPECT_GT(summary["records"].value(arena.kills, 0), 0);
    EXPECT_EQ(WithoutWallTime(again.Json()), summary);
    EXPECT_EQ(WithoutWallTime(replayed.Json()), summary);
}

INSTANTIATE_TEST_SUITE_P(Arenas, BotMatchAgain,
                         ::testing::Values(ArenaKeys{"Arena", "ResultsScene", "Scores", "K", "HS"},
                                           ArenaKeys{"ArenaDefense", "ResultsScene", "ScoresD", "KD", "HSD"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace holdout::test
