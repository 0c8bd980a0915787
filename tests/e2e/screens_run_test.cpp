// The screens end to end: `holdout sim` clicks their buttons by name and reports the records,
// labels, scene and log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "holdout_process.h"

namespace holdout::test {
namespace {

using nlohmann::json;
using ::testing::ElementsAreArray;

// A data folder with records stored beforehand, and sim runs against it.
class Screens : public ::testing::Test {
protected:
    // The counter makes up the folder's name: data0 at first, then data1 after one call of
    // NewData.
    std::string Data() const { return dir_.Path() + "/data" + std::to_string(dataFolder_); }
    // Later runs start from no records at all.
    void NewData() { ++dataFolder_; }

    // Each record becomes one --set argument, such as K=13. Keys stored earlier in the same folder
    // are not removed, so a test that needs an exact set calls NewData first.
    void Store(const json& records) {
        // Some cases store what the game never would ("Mode" 2).
        std::vector<std::string> args{"records", "--force", "--data-dir", Data()};
        for (const auto& [key, value] : records.items()) {
            args.push_back("--set");
            args.push_back(key + "=" + value.dump());
        }
        HoldoutRun run = RunHoldout(args);
        // A failing ASSERT leaves only this helper and not the test that called it. The test goes
        // on and adds failures of its own.
        ASSERT_EQ(run.status, 0) << run.err;
    }
    // Clicks the buttons in order, a quarter second apart, and runs on for `after` seconds.
    json Sim(const std::string& scene, const std::vector<std::string>& clicks,
             const std::vector<std::string>& extra = {}, double after = 0.25) {
        // The time moves on after each click, so the last click is followed by a quarter second
        // plus `after`. One click with the default gives a click at 0.25 s and a run of 0.75 s; no
        // clicks give 0.5 s.
        json script = json::array();
        double t = 0.25;
        for (const std::string& button : clicks) {
            script.push_back({{"t", t}, {"click", button}});
            t += 0.25;
        }
        std::string scriptFile = dir_.Write("script.json", script.dump());
        std::vector<std::string> args{"sim",      "--scene",   scene,
                                      "--script", scriptFile,  "--data-dir",
                                      Data(),     "--seconds", std::to_string(t + after)};
        args.insert(args.end(), extra.begin(), extra.end());
        HoldoutRun run = RunHoldout(args);
        // A bad status is noted without stopping, because this method has to return a value.
        EXPECT_EQ(run.status, 0) << run.err;
        return run.Json();
    }

private:
    TempDir dir_;
    int dataFolder_ = 0;
};

// Every counter and best value of both modes, each with a value of its own.
const json kAllCounters = {{"Scores", 11}, {"HS", 12},          {"K", 13},       {"BestScores", 14},
                           {"BestHS", 15}, {"BestK", 16},       {"ScoresD", 21}, {"HSD", 22},
                           {"KD", 23},     {"BestScoresD", 24}, {"BestHSD", 25}, {"BestKD", 26}};

// Returns a changed copy: keys already present are overwritten, new ones are added, and the shared
// table stays as it is.
json With(json records, const json& changes) {
    records.update(changes);
    return records;
}

// The counters start with distinct values and the whole set is compared after the click. Zeroing
// one too many, missing one or writing an extra key therefore shows up as a difference.
TEST_F(Screens, ButtonsZeroExactlyTheirCountersAndLoadTheirScene) {
    struct Case {
        std::string scene, button;
        json before, after;
        std::string loads;
    };
    // A case may list a key that the button itself doesn't write, since the scene it loads has
    // also begun to run by the time the records are read.
    const Case cases[] = {
        {"StartScene", "StartButton", With(kAllCounters, {{"Mode", 1}}),
         With(kAllCounters, {{"Mode", 1}, {"Scores", 0}, {"HS", 0}, {"K", 0}}), "ArenaDefense"},
        {"ModeScene", "SurvivalButton", With(kAllCounters, {{"Mode", 1}}),
         With(kAllCounters, {{"Mode", 0}, {"Scores", 0}, {"HS", 0}, {"K", 0}}), "Arena"},
        {"ModeScene", "DefenseButton", With(kAllCounters, {{"Mode", 0}}),
         With(kAllCounters, {{"Mode", 1}, {"ScoresD", 0}, {"HSD", 0}, {"KD", 0}}), "ArenaDefense"},
        // The Defense arena's director writes "Mode" 1 before its first frame.
        {"ResultsScene", "ButtonRestart", With(kAllCounters, {{"Mode", 0}}),
         With(kAllCounters, {{"Mode", 1}, {"Scores", 0}, {"HS", 0}, {"K", 0}, {"ScoresD", 0}, {"HSD", 0}, {"KD", 0}}),
         "ArenaDefense"},
        {"StartScene", "ModeSelectButton", kAllCounters, kAllCounters, "ModeScene"},
        // The sequence goes on where it stands, or starts over once every level was cleared.
        {"ModeScene", "LevelsButton", With(kAllCounters, {{"Level", 4}, {"AllHS", 3}}),
         With(kAllCounters, {{"Level", 4}, {"AllHS", 3}}), "ArenaLevels"},
        {"ModeScene", "LevelsButton", With(kAllCounters, {{"Level", 5}, {"AllHS", 9}}),
         With(kAllCounters, {{"Level", 0}, {"AllHS", 0}}), "ArenaLevels"},
        {"ModeScene", "BackButton", kAllCounters, kAllCounters, "StartScene"},
        {"ResultsScene", "ButtonExit", kAllCounters, kAllCounters, "StartScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + c.button);
        // The new folder must come before Store. Otherwise a key such as "Level" from an earlier
        // case would remain and break the exact comparison.
        NewData();
        Store(c.before);
        json s = Sim(c.scene, {c.button});
        EXPECT_EQ(s["scene"], c.loads);
        EXPECT_EQ(s["records"], c.after);
    }
}

// The two modes use different keys for the same six labels. As the stored values differ, a label
// that reads from the wrong set shows a wrong number.
TEST_F(Screens, ResultsShowTheKeySetOfTheStoredMode) {
    const json survivalLabels = {{"ScoreText", "SCORE : 11"},          {"KillsText", "KILLS : 13"},
                                 {"HeadshotsText", "HEADSHOTS : 12"},  {"BestScoreText", "BEST SCORE : 14"},
                                 {"BestKillsText", "BEST KILLS : 16"}, {"BestHeadshotsText", "BEST HEADSHOTS : 15"}};
    const json defenseLabels = {{"ScoreText", "SCORE : 21"},          {"KillsText", "KILLS : 23"},
                                {"HeadshotsText", "HEADSHOTS : 22"},  {"BestScoreText", "BEST SCORE : 24"},
                                {"BestKillsText", "BEST KILLS : 26"}, {"BestHeadshotsText", "BEST HEADSHOTS : 25"}};
    struct Case {
        std::string what;
        json records, labels;
    };
    // A missing "Mode" is treated like 0 and shows the Survival set, while the out-of-range 2
    // shows the Defense set. With nothing stored, each label shows 0.
    const Case cases[] = {
        {"nothing stored",
         json::object(),
         {{"ScoreText", "SCORE : 0"},
          {"KillsText", "KILLS : 0"},
          {"HeadshotsText", "HEADSHOTS : 0"},
          {"BestScoreText", "BEST SCORE : 0"},
          {"BestKillsText", "BEST KILLS : 0"},
          {"BestHeadshotsText", "BEST HEADSHOTS : 0"}}},
        {"Mode absent", kAllCounters, survivalLabels},
        {"Mode 0", With(kAllCounters, {{"Mode", 0}}), survivalLabels},
        {"Mode 1", With(kAllCounters, {{"Mode", 1}}), defenseLabels},
        {"Mode 2", With(kAllCounters, {{"Mode", 2}}), defenseLabels},
        {"negative and large", With(kAllCounters, {{"Scores", -120}, {"BestScores", 1234567}}),
         With(survivalLabels, {{"ScoreText", "SCORE : -120"}, {"BestScoreText", "BEST SCORE : 1234567"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewData();
        Store(c.records);
        // No button is clicked, so the run only opens the screen and lets it stand for half a
        // second.
        json s = Sim("ResultsScene", {});
        // Only the labels listed in the case are compared, so other texts on the screen don't
        // matter.
        for (const auto& [label, text] : c.labels.items()) EXPECT_EQ(s["labels"][label], text) << label;
        EXPECT_EQ(s["records"], c.records) << "the results screen writes nothing";
    }
}

TEST_F(Screens, TitleSoundPlaysOnAcrossTheScreens) {
    // The summary is taken after the change to the mode-select screen, so the sound source it
    // reports must have outlived the title scene.
    json once = Sim("StartScene", {"ModeSelectButton"}, {"--inspect", "AudioSource"});
    EXPECT_EQ(once["scene"], "ModeScene");
    ASSERT_TRUE(once["inspect"]["AudioSource"].is_object()) << "the mode-select screen has no sound of its own";
    EXPECT_EQ(once["inspect"]["AudioSource"]["clip"], "music_title");

    // The first run gives the object count of a single visit. Coming back to the title must reach
    // the same number; a second sound object would make it one higher.
    json first = Sim("StartScene", {});
    json second = Sim("StartScene", {"ModeSelectButton", "BackButton"});
    EXPECT_EQ(second["scene"], "StartScene");
    EXPECT_EQ(second["counts"]["all"], first["counts"]["all"]) << "the second visit keeps one sound object";
}

// Picks the ad client's lines out of the log by how they begin and keeps their order. The prefixes
// must match the logged text letter for letter, including its spelling.
std::vector<std::string> AdLines(const json& summary) {
    std::vector<std::string> lines;
    for (const json& line : summary["log_lines"]) {
        std::string text = line;
        for (const char* start : {"Advertesment", "Failed to", "Banner", "NonRewarded", "Non Rewarded"}) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test that doesn't scan the rest of the line.
            if (text.rfind(start, 0) == 0) {
                lines.push_back(text);
                break;
            }
        }
    }
    return lines;
}

TEST_F(Screens, AdHooksLogTheirAnswers) {
    struct Case {
        std::string ads;
        std::vector<std::string> lines;
    };
    // The last argument is the ad client's mode. Two modes give three answers each, in the order
    // they are logged, and "off" must leave no line at all.
    const Case cases[] = {
        {"ok", {"Advertesment platfrom is ready to be used.", "Banner ad loaded", "NonRewardedAds loaded"}},
        {"fail",
         {"Failed to init Error code 2: Network unreachable (local ad client)", "Failed to load banner ads: No fill",
          "Failed to load NonRewardedAds: No fill"}},
        {"off", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        // The longer tail makes this a two-second run and gives the answers time to arrive after
        // the scene has changed to the arena.
        json s = Sim("StartScene", {"StartButton"}, {"--ads", c.ads}, 1.5);
        EXPECT_EQ(s["scene"], "ArenaDefense");
        // The matcher checks number and order as well as text, so a repeated answer fails too.
        EXPECT_THAT(AdLines(s), ElementsAreArray(c.lines));
    }
    // This run opens the results screen directly and skips the title, where the ad client is
    // started. Even with ads set to "ok" and over three seconds to wait, no ad line may appear.
    json results = Sim("ResultsScene", {}, {"--ads", "ok"}, 3);
    EXPECT_THAT(AdLines(results), ElementsAreArray(std::vector<std::string>{})) << "no interstitial was loaded";
}

}  // namespace
}  // namespace holdout::test
