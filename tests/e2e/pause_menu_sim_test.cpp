// The pause and settings menu as a player taps it: `holdout sim --script` clicks on the
// arena HUD's buttons.
#include <gtest/gtest.h>

#include <string>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// Owns the summary that Inspect refers into, so a reference from Inspect lasts as long as its
// MenuRun. Keep the run in a variable before holding one.
struct MenuRun {
    nlohmann::json summary;
    // Works for the types that Taps asks for with --inspect. The lookup is const and does not add
    // a missing key, so a new type must be added there first.
    const nlohmann::json& Inspect(const std::string& type) const { return summary["inspect"][type]; }
    // Falls back to 0 when the summary has no count for the tag.
    int Enemies() const { return summary["counts"].value("Enemy", 0); }
};

// Runs scene for seconds under the script, inspecting the Survival director, the first audio
// source and the action camera.
MenuRun Taps(const std::string& scene, const std::string& script, double seconds, const TempDir& data) {
    // The script goes into the data folder itself and replaces the one from an earlier call. Calls
    // that share a folder also share its stored records, but each starts the scene afresh.
    const std::string file = data.Write("taps.json", script);
    HoldoutRun run = RunHoldout({"sim", "--scene", scene, "--script", file, "--seconds", std::to_string(seconds),
                                 "--inspect", "LevelScript", "--inspect", "AudioSource", "--inspect", "ActionCamera",
                                 "--data-dir", data.Path()});
    EXPECT_EQ(run.status, 0) << run.err;
    return {run.Json()};
}

// Stores records through the program's own records command before a run, one --set for each
// NAME=VALUE.
void Store(const TempDir& data, const std::vector<std::string>& records) {
    std::vector<std::string> args{"records", "--data-dir", data.Path()};
    for (const std::string& r : records) {
        args.push_back("--set");
        args.push_back(r);
    }
    // ASSERT leaves this function alone; the calling test goes on after a failure.
    ASSERT_EQ(RunHoldout(args).status, 0);
}

TEST(PauseMenuTaps, PauseFreezesBothCountdownsAndMutesUntilResume) {
    TempDir data;
    MenuRun paused = Taps("Arena", R"([{"t": 0.5, "click": "PauseGame"}])", 3, data);
    const nlohmann::json& director = paused.Inspect("LevelScript");
    // The countdowns run from 1, so half a second of play leaves 0.5, and the remaining 2.5
    // seconds of the run must not change that. The tolerance of 0.02 is a little over one frame at
    // 60 a second.
    EXPECT_NEAR(director["t"].get<double>(), 0.5, 0.02);
    EXPECT_NEAR(director["ta"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(paused.Enemies(), 0);
    EXPECT_EQ(paused.Inspect("AudioSource")["mute"], true);
    EXPECT_EQ(paused.Inspect("ActionCamera")["otherTimeSystem"], true);

    const std::string pauseThenResume = R"([{"t": 0.5, "click": "PauseGame"}, {"t": 2, "click": "ResumeGame"}])";
    MenuRun resumed = Taps("Arena", pauseThenResume, 2.3, data);
    // Play lasted 0.5 seconds before the pause and 0.3 after it, 0.8 together, which leaves 0.2 of
    // the countdown's 1. Without the resume it would still read 0.5.
    EXPECT_NEAR(resumed.Inspect("LevelScript")["t"].get<double>(), 0.2, 0.02);
    EXPECT_EQ(resumed.Inspect("AudioSource")["mute"], false);
    EXPECT_EQ(resumed.Inspect("ActionCamera")["otherTimeSystem"], false);
    EXPECT_GT(Taps("Arena", pauseThenResume, 3, data).Enemies(), 0);  // the first wave came 1.5 s late
}

TEST(PauseMenuTaps, SettingsStoreLookSpeedAndVolumeAndClose) {
    TempDir data;
    MenuRun run = Taps("Arena", R"([
        {"t": 0.5, "click": "PauseGame"},
        {"t": 0.6, "click": "ShowSettingsPanel"},
        {"t": 0.7, "slide": "MusicSlider", "value": 0.4},
        {"t": 0.8, "slide": "CameraSlider", "value": 20},
        {"t": 0.9, "click": "DoneButton"}])",
                       1.5, data);
    // Near and not equal, since 0.4 has no exact binary form: kept as a float it reads back as
    // about 0.400000006.
    EXPECT_NEAR(run.summary["records"]["AudioVolume"].get<double>(), 0.4, 1e-6);
    EXPECT_NEAR(run.summary["records"]["RotateSpeed"].get<double>(), 20, 1e-6);
    EXPECT_FALSE(run.summary["labels"].contains("SettingsTitle"));          // the panel is closed again
    EXPECT_NEAR(run.Inspect("LevelScript")["t"].get<double>(), 0.5, 0.02);  // settings do not resume
}

// The pause comes at 1.5, half a second after the first wave is due, so there are enemies for the
// restart to clear away.
TEST(PauseMenuTaps, RestartReloadsTheArenaRunningAndWritesNoRecord) {
    TempDir data;
    MenuRun run = Taps("Arena", R"([{"t": 1.5, "click": "PauseGame"}, {"t": 2, "click": "RestartGame"}])", 2.5, data);
    EXPECT_EQ(run.summary["scene"], "Arena");
    EXPECT_EQ(run.Enemies(), 0);  // the first wave went with the old arena
    // Half a second after the restart the new countdown has gone from 1 to 0.5. A pause carried
    // over into the new arena would have held it at 1.
    EXPECT_NEAR(run.Inspect("LevelScript")["t"].get<double>(), 0.5, 0.03);
    EXPECT_EQ(run.Inspect("LevelScript")["playerScores"], 0);
    EXPECT_EQ(run.summary["labels"]["ScoresText"], "SCORES : 0");
    // Unlike an exit, a restart does not count as the end of a match, so no score is stored.
    EXPECT_TRUE(run.summary["records"].empty());
}

// The stored Mode, not the scene alone, goes with the score that is written, so each case sets the
// pair that belongs together.
TEST(PauseMenuTaps, ExitEndsTheMatchOfTheStoredModeIntoTheResults) {
    struct Case {
        const char* scene;
        int mode;
        const char* written;    // the mode's score, from 77 to the match's 0
        const char* untouched;  // the other mode's score stays 77
    };
    const Case cases[] = {{"Arena", 0, "Scores", "ScoresD"}, {"ArenaDefense", 1, "ScoresD", "Scores"}};
    for (const Case& c : cases) {
        TempDir data;
        // Both scores start at 77, a value the match cannot leave by chance: a 0 afterwards means
        // written, a 77 means left alone. The best score of 3 is above the match's 0, so it must
        // stay.
        Store(data, {"Mode=" + std::to_string(c.mode), "Scores=77", "ScoresD=77", "BestScores=3", "BestScoresD=3"});
        MenuRun run = Taps(c.scene, R"([{"t": 1.5, "click": "PauseGame"}, {"t": 2, "click": "ExitGame"}])", 2.5, data);
        const nlohmann::json& records = run.summary["records"];
        EXPECT_EQ(run.summary["scene"], "ResultsScene") << c.scene;
        EXPECT_EQ(records[c.written], 0) << c.scene;
        EXPECT_EQ(records[c.untouched], 77) << c.scene;
        EXPECT_EQ(records["Mode"], c.mode) << c.scene;
        EXPECT_EQ(run.summary["labels"]["ScoreText"], "SCORE : 0") << c.scene;
        EXPECT_EQ(run.summary["labels"]["BestScoreText"], "BEST SCORE : 3") << c.scene;
    }
}

// Goes to the match by way of the title and mode buttons, where the other tests here load the
// arena directly.
TEST(PauseMenuTaps, PausingAfterTheTitleShowsTheBanner) {
    TempDir data;
    MenuRun run = Taps("StartScene", R"([
        {"t": 0.5, "click": "ModeSelectButton"},
        {"t": 1, "click": "SurvivalButton"},
        {"t": 2, "click": "PauseGame"}])",
                       2.5, data);
    const nlohmann::json& lines = run.summary["log_lines"];
    // Looks for a log line that is exactly "Banner"; a longer line containing the word does not
    // count.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Banner"), lines.end()) << lines.dump();
}

}  // namespace
}  // namespace holdout::test
