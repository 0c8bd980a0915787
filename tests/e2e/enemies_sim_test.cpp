// Matches lost to the enemies, as the program runs them: an idle player in Survival is struck
// down and the records written; in Defense the gate falls.
#include <gtest/gtest.h>

#include <string>

#include "holdout_process.h"

namespace holdout::test {
namespace {

TEST(EnemiesSim, AnIdlePlayerInSurvivalIsKilledAndTheRecordsWritten) {
    TempDir data;
    HoldoutRun run = RunHoldout({"sim", "--scene", "Arena", "--idle", "--seed", "4", "--until-scene", "ResultsScene",
                                 "--seconds", "900", "--data-dir", data.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json summary = run.Json();
    EXPECT_EQ(summary["scene"], "ResultsScene");
    EXPECT_GT(summary["time"].get<double>(), 40) << "the first walkers take their time";
    EXPECT_TRUE(summary["records"].contains("Scores"));
    EXPECT_TRUE(summary["records"].contains("K"));
}

TEST(EnemiesSim, InDefenseTheEnemiesBringTheGateDown) {
    TempDir data;
    const std::string log = data.Path() + "/log.txt";
    HoldoutRun run = RunHoldout({"sim", "--scene", "ArenaDefense", "--idle", "--seed", "4", "--until-scene",
                                 "ResultsScene", "--seconds", "900", "--data-dir", data.Path(), "--log", log});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Json()["scene"], "ResultsScene");
    EXPECT_NE(ReadAll(log).find("END"), std::string::npos);
}

}  // namespace
}  // namespace holdout::test
