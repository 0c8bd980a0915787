// The player fights back in the Survival arena as `holdout sim` runs it: turned toward the east
// spawn door, aiming a little high, pressing the trigger three times a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holdout_process.h"
#include "kill_awards.h"

namespace holdout::test {
namespace {

nlohmann::json FightScript() {
    nlohmann::json script = nlohmann::json::array();
    script.push_back({{"t", 0.5}, {"axis", "Mouse X"}, {"value", 7.5}, {"for", 1.0}});  // 90 degrees right
    script.push_back({{"t", 1.6}, {"axis", "Mouse Y"}, {"value", 0.5}, {"for", 0.1}});  // up by 0.6
    // 400 presses, 0.3 s apart, from 2 s to 2 + 399 * 0.3 = 121.7 s. They start after both turns
    // have ended, so no shot is fired while the view is still moving.
    for (int i = 0; i < 400; ++i) script.push_back({{"t", 2 + i * 0.3}, {"press", "AttackButton"}});
    return script;
}

// Gives each test a temporary folder holding the script. `dir` must stay declared before `script`,
// since members are initialised in that order and the script is written into the folder.
struct ArenaFight : ::testing::Test {
    TempDir dir;
    std::string script = dir.Write("fight.json", FightScript().dump());

    // The scene, seed and script are the same for each call, so runs differ only by the options in
    // `more`.
    nlohmann::json Run(const std::vector<std::string>& more) {
        std::vector<std::string> args{"sim",      "--scene", "Arena",      "--seed",  "2",
                                      "--script", script,    "--data-dir", dir.Path()};
        args.insert(args.end(), more.begin(), more.end());
        HoldoutRun run = RunHoldout(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.Json();
    }
};

TEST_F(ArenaFight, ShotsCountDownTheAmmunitionAndKillWhatComesThroughTheDoor) {
    nlohmann::json early = Run({"--seconds", "10", "--inspect", "LevelScript"});
    const std::string ammo = early["labels"].value("AmmoText", "");
    int clip = -1, reserve = -1;
    ASSERT_EQ(std::sscanf(ammo.c_str(), "%d / %d", &clip, &reserve), 2) << ammo;
    // The two numbers are added up because a reload only moves rounds from one to the other;
    // firing is what brings the sum below the starting 60.
    EXPECT_LT(clip + reserve, 12 + 48);
    EXPECT_GT(early["inspect"]["LevelScript"]["k"].get<int>(), 0);

    // 300 seconds is the limit. If the results are not reached by then, the scene check fails
    // before any record is read.
    nlohmann::json end = Run({"--seconds", "300", "--until-scene", "ResultsScene"});
    ASSERT_EQ(end["scene"], "ResultsScene");
    const nlohmann::json& records = end["records"];
    const int kills = records.value("K", 0), headshots = records.value("HS", 0), score = records.value("Scores", 0);
    EXPECT_GT(kills, 0);
    EXPECT_GT(headshots, 0);
    // Each headshot adds 5 points to the award for the kill, so 2 headshots take 10 off the score.
    // What is left must be a sum of one award for each kill.
    EXPECT_TRUE(SumOfAwards(score - 5 * headshots, kills, KillAwards()))
        << score << " for " << kills << " kills and " << headshots << " headshots";
}

}  // namespace
}  // namespace holdout::test
