// The level sequence as `holdout sim` runs it: a scripted pistol clears the first level, and the
// arena comes back for the second with the same player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// Under seed 1 the first level's three walkers come through the east door and then twice the
// west one. Mouse X 7.5 for a second turns 90 degrees; the view is raised a little for headshots.
nlohmann::json ClearLevelOne() {
    // Entries are timed in seconds of game time. The first turn ends at 1.5, before the first shot
    // at 2, and the last shot falls at 14, so a run must be longer than that to see the level
    // cleared.
    nlohmann::json script = nlohmann::json::array();
    script.push_back({{"t", 0.2}, {"axis", "Mouse Y"}, {"value", 0.5}, {"for", 0.1}});
    script.push_back({{"t", 0.5}, {"axis", "Mouse X"}, {"value", 7.5}, {"for", 1.0}});  // east
    // Shots at 2, 2.5 and so on to 8.5, 14 in all. A step of 0.5 is exact in binary, so the count
    // cannot drift by rounding.
    for (double t = 2; t < 9; t += 0.5) script.push_back({{"t", t}, {"press", "AttackButton"}});
    // Twice as long as the first turn at the same rate, so 180 degrees: from the east door round
    // to the west one. It ends at 11.5, just after the second round of shots has begun.
    script.push_back({{"t", 9.5}, {"axis", "Mouse X"}, {"value", 7.5}, {"for", 2.0}});  // west
    // Seven shots, from 11 to 14; the next would be at 14.5, past the bound.
    for (double t = 11; t < 14.3; t += 0.5) script.push_back({{"t", t}, {"press", "AttackButton"}});
    return script;
}

// Compares whole lines, not parts of them. The summary is const, so log_lines must be present: a
// const lookup of a missing key is undefined in nlohmann::json.
bool Logged(const nlohmann::json& summary, const std::string& line) {
    for (const nlohmann::json& l : summary["log_lines"]) {
        if (l == line) return true;
    }
    return false;
}

// Plays the same script twice to different lengths. With the same seed and an empty data folder
// each time, the 18 second run should repeat the 15 second one and go on from it, which is what
// lets values of the two be compared. Anything random outside the seed would break those
// comparisons.
TEST(LevelArena, AScriptedPistolClearsLevelOneAndTheArenaReturnsWithTheSamePlayer) {
    TempDir dir;
    const std::string script = dir.Write("fight.json", ClearLevelOne().dump());
    auto run = [&](double seconds) {
        TempDir data;  // each run from no records
        HoldoutRun result = RunHoldout({"sim",
                                        "--scene",
                                        "ArenaLevels",
                                        "--seed",
                                        "1",
                                        "--script",
                                        script,
                                        "--seconds",
                                        std::to_string(seconds),
                                        "--data-dir",
                                        data.Path(),
                                        "--objects",
                                        "Player",
                                        "--inspect",
                                        "LevelScript1",
                                        "--inspect",
                                        "WeaponChange",
                                        "--inspect",
                                        "WeaponController",
                                        "--inspect",
                                        "PlayerHealth"});
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // one. After a failure the caller still gets whatever could be parsed.
        EXPECT_EQ(result.status, 0) << result.err;
        return result.Json();
    };
    // During the level panel, after the last shot.
    nlohmann::json cleared = run(15);
    ASSERT_TRUE(Logged(cleared, "Level Clear!!")) << cleared["inspect"]["LevelScript1"].dump();
    EXPECT_EQ(cleared["records"]["Level"], 1);
    const int score = cleared["records"]["Scores"];
    // 75 is a floor, not the expected score. The real figure is taken from this run and must then
    // match the panel's text and the next level's starting score.
    EXPECT_GE(score, 3 * 25) << "three walkers' awards at least";
    EXPECT_EQ(cleared["inspect"]["WeaponController"]["m"], 2) << "the pistol reports to the level director";
    EXPECT_EQ(cleared["labels"]["LevelPanelText"], "LEVEL 1 CLEAR!\nSCORE : " + std::to_string(score));

    // The arena again, under a fresh director playing the stored level.
    nlohmann::json next = run(18);
    EXPECT_EQ(next["scene"], "ArenaLevels");
    EXPECT_TRUE(Logged(next, "currentLevel 1"));
    // Counted from 0: clearing the first level stores Level 1, and the director that reads it
    // plays the second level. The scene's name is the same for both, so this number and the log
    // line are what tell them apart.
    EXPECT_EQ(next["inspect"]["LevelScript1"]["currentLevel"], 1);
    // The new director counts its kills from 0 again, while the score on the next line goes on
    // from the cleared level.
    EXPECT_EQ(next["inspect"]["LevelScript1"]["enemyDie"], 0);
    EXPECT_EQ(next["inspect"]["LevelScript1"]["playerScores"], score);
    // Stops here on a wrong count, since the next line indexes the first entry. A player left over
    // beside a newly loaded one would make it two.
    ASSERT_EQ(next["objects"].size(), 1u) << "one player, carried over";
    EXPECT_EQ(next["objects"][0]["name"], "FPSPlayer");
    EXPECT_EQ(next["inspect"]["WeaponChange"], cleared["inspect"]["WeaponChange"]);
    // Just the ammunition is compared, field by field, where WeaponChange above must match as a
    // whole.
    for (const char* field : {"_bullets", "bullets", "bulletsClip"}) {
        EXPECT_EQ(next["inspect"]["WeaponController"][field], cleared["inspect"]["WeaponController"][field]) << field;
    }
    EXPECT_EQ(next["labels"]["AmmoText"], cleared["labels"]["AmmoText"]) << "the carried pistol on the new HUD";
    EXPECT_EQ(next["inspect"]["PlayerHealth"]["currentHealth"], 100);
}

// Checks the report through a second process: sim plays and ends, then leaderboard reads the same
// data folder. A report held in memory alone would not be seen.
TEST(LevelArena, HoldoutLeaderboardShowsTheClearedLevelsReportAndNothingWhileSignedOut) {
    TempDir dir;
    const std::string script = dir.Write("fight.json", ClearLevelOne().dump());
    for (bool signedOut : {false, true}) {
        SCOPED_TRACE(signedOut ? "signed out" : "signed in");
        // A new folder for each round, or the report of the signed-in round would still be there
        // in the signed-out one.
        TempDir data;
        std::vector<std::string> args{"sim",  "--scene",   "ArenaLevels", "--seed",     "1",        "--script",
                                      script, "--seconds", "15",          "--data-dir", data.Path()};
        if (signedOut) args.push_back("--signed-out");
        HoldoutRun sim = RunHoldout(args);
        ASSERT_EQ(sim.status, 0) << sim.err;
        // A copy on purpose: Json() returns a temporary, and a reference into it would dangle
        // after this line.
        const nlohmann::json records = sim.Json()["records"];
        ASSERT_EQ(records["Level"], 1);
        // Asked in both rounds, so being signed out must not leave a failed report behind either.
        EXPECT_FALSE(records.contains("S0") || records.contains("S1")) << "no failed report kept";
        HoldoutRun board = RunHoldout({"leaderboard", "--data-dir", data.Path()});
        ASSERT_EQ(board.status, 0) << board.err;
        const nlohmann::json reported = board.Json();
        // Signed out, the command still succeeds and prints both sections, but with nothing in
        // them. The checks below need entries, so this round ends here.
        if (signedOut) {
            EXPECT_TRUE(reported["leaderboards"].empty());
            EXPECT_TRUE(reported["achievements"].empty());
            continue;
        }
        const nlohmann::json& survival = reported["leaderboards"]["holdout.leaderboard.survival"];
        ASSERT_EQ(survival["entries"].size(), 1u) << "one report for the one cleared level";
        EXPECT_EQ(survival["entries"][0]["score"], records["Scores"]);
        // The score is above 10 and the headshots over the levels above 5.
        EXPECT_EQ(reported["achievements"],
                  nlohmann::json({{"holdout.achievement.1", 100.0}, {"holdout.achievement.2", 100.0}}));
    }
}

}  // namespace
}  // namespace holdout::test
