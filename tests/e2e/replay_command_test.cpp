// `holdout sim --replay` end to end: recorded runs come back exactly, bad recordings are
// refused with one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "holdout_process.h"

namespace holdout::test {
namespace {

nlohmann::json WithoutWallTime(nlohmann::json summary) {
    summary.erase("wall_ms");
    return summary;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Menu laps, a Survival match with held buttons, axes and the settings' sliders, out through
// the pause menu into the results and on into a Defense match.
constexpr const char* kMenuLaps = R"([
    {"t": 0.5, "click": "ModeSelectButton"}, {"t": 1, "click": "BackButton"},
    {"t": 1.5, "click": "ModeSelectButton"}, {"t": 2, "click": "SurvivalButton"},
    {"t": 2.5, "hold": "AttackButton", "for": 1}, {"t": 2.5, "axis": "Vertical", "value": 1, "for": 2},
    {"t": 2.6, "axis": "Mouse X", "value": 0.5, "for": 1}, {"t": 3, "press": "ReloadButton"},
    {"t": 4, "click": "PauseGame"}, {"t": 4.3, "click": "ShowSettingsPanel"},
    {"t": 4.6, "slide": "MusicSlider", "value": 0.3}, {"t": 4.8, "slide": "CameraSlider", "value": 15},
    {"t": 5, "click": "DoneButton"}, {"t": 5.3, "click": "ResumeGame"},
    {"t": 8, "click": "PauseGame"}, {"t": 8.5, "click": "ExitGame"},
    {"t": 9.5, "click": "ButtonRestart"}])";

TEST(Replay, AScriptedMatchReplaysToTheSameSummaryFromTheRecordedRecords) {
    TempDir dir;
    const std::string data = dir.Path() + "/data", recording = dir.Path() + "/laps.rec";
    ASSERT_EQ(RunHoldout({"records", "--data-dir", data, "--set", "BestScores=3", "--set", "RotateSpeed=4.5"}).status, 0);
    HoldoutRun recorded = RunHoldout({"sim", "--script", dir.Write("laps.json", kMenuLaps), "--seconds", "14",
                                      "--seed", "7", "--fps", "50", "--data-dir", data, "--record", recording,
                                      "--inspect", "LevelDefenseScript"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_EQ(recorded.Json()["scene"], "ArenaDefense");

    // The replay keeps its records in memory: neither the run's folder nor the default one changes.
    const std::string before = ReadAll(data + "/records.db");
    setenv("XDG_DATA_HOME", (dir.Path() + "/default").c_str(), 1);
    HoldoutRun replayed = RunHoldout({"sim", "--replay", recording, "--inspect", "LevelDefenseScript"});
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(WithoutWallTime(replayed.Json()), WithoutWallTime(recorded.Json()));
    EXPECT_EQ(replayed.Json()["records"]["BestScores"], 3);
    EXPECT_EQ(ReadAll(data + "/records.db"), before);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/default"));
}

TEST(Replay, AWindowedMatchRecordedOffscreenReplaysHeadlessFrameForFrame) {
    PlayOffscreen();
    TempDir dir;
    const std::string recording = dir.Path() + "/window.rec";
    HoldoutRun played = RunHoldout({"play", "--scene", "Arena", "--data-dir", dir.Path(), "--width", "320",
                                    "--height", "200", "--screenshot", dir.Path() + "/shot.png", "--after", "2",
                                    "--record", recording});
    ASSERT_EQ(played.status, 0) << played.err;

    std::vector<std::string> lines = Lines(ReadAll(recording));
    ASSERT_GT(lines.size(), 10u);
    nlohmann::json header = nlohmann::json::parse(lines.front());
    EXPECT_EQ(header["step"], "window");
    EXPECT_NE(lines[2].find(R"("aspect":1.6)"), std::string::npos) << lines[2];  // 320 x 200, from frame 1 on
    nlohmann::json end = nlohmann::json::parse(lines.back())["end"];
    EXPECT_EQ(end["frames"], lines.size() - 2);
    EXPECT_GE(end["time"].get<double>(), 2.0);

    HoldoutRun replayed = RunHoldout({"sim", "--replay", recording});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    nlohmann::json summary = replayed.Json();
    for (const auto& [key, value] : end.items()) EXPECT_EQ(summary[key], value) << key;
}

// A small build of our own: a title with a button into a second scene.
std::string WriteTinyContent(const TempDir& dir) {
    dir.Write("content/build.json", R"({"scenes": ["Title", "Next"]})");
    dir.Write("content/scenes/Title.json", R"({"objects": [
        {"name": "Go", "components": [{"type": "Button", "onClick": [
            {"target": "Loader", "component": "SceneLoader", "operation": "LoadScene"}]}]},
        {"name": "Loader", "components": [{"type": "SceneLoader", "sceneName": "Next"}]},
        {"name": "Volume", "components": [{"type": "Slider"}]}]})");
    dir.Write("content/scenes/Next.json", R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "NEXT"}]}]})");
    return dir.Path() + "/content";
}

class TinyRecording : public ::testing::Test {
protected:
    void SetUp() override {
        content = WriteTinyContent(dir);
        const std::string script = dir.Write("go.json", R"([{"t": 0.2, "slide": "Volume", "value": 0.25},
                                                              {"t": 0.5, "click": "Go"}])");
        HoldoutRun run = RunHoldout({"--content", content, "sim", "--script", script, "--seconds", "1", "--fps", "50",
                                     "--data-dir", dir.Path() + "/data", "--record", dir.Path() + "/go.rec"});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.Json()["labels"]["Label"], "NEXT");
        lines = Lines(ReadAll(dir.Path() + "/go.rec"));
    }
    HoldoutRun Replay(const std::string& text, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--content", content, "sim", "--replay", dir.Write("bad.rec", text)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunHoldout(args);
    }
    // The recording with line i (0 is the header) replaced.
    std::string With(size_t i, const std::string& line) const {
        std::vector<std::string> changed = lines;
        changed.at(i) = line;
        return Joined(changed);
    }
    TempDir dir;
    std::string content;
    std::vector<std::string> lines;
};

TEST_F(TinyRecording, BadRecordingsAreRefusedWithOneLineAndStatusTwo) {
    ASSERT_EQ(lines.size(), 7u) << Joined(lines);  // header, repeat, slide, repeat, click, repeat, end
    nlohmann::json header = nlohmann::json::parse(lines[0]);
    nlohmann::json otherContent = header;
    otherContent["content"] = "00000000000000ff";
    const std::string file = dir.Path() + "/bad.rec";
    const std::string all = Joined(lines);
    struct Case {
        std::string text;
        std::string message;  // after "holdout: FILE: "
    } cases[] = {
        {"", "empty: not a holdout recording"},
        {otherContent.dump() + "\n" + Joined({lines.begin() + 1, lines.end()}),
         "made with content version 00000000000000ff, but this build's content is version " +
             header["content"].get<std::string>()},
        {all.substr(0, all.size() - 10), "line 7: cut short (no end of line): the file is truncated"},
        {Joined({lines.begin(), lines.end() - 1}),
         "truncated after frame 50: no end line (the recorded run did not finish; --partial replays what it holds)"},
        {"{\"recording\": \"other\"}\n", R"(line 1: not a holdout recording (expected {"recording": "holdout", ...}))"},
        {With(0, R"({"recording": "holdout", "format": 9})"),
         "line 1.format: expected 1, the recording format this build reads"},
        {With(0, lines[0].substr(0, lines[0].size() - 1) + R"(, "seed\nx": 1})"),
         R"(line 1."seed\nx": not a key of the header)"},
        {With(2, "{\"ui\": [{\"click\": "), "line 3: not valid JSON at byte 19"},
        {With(2, R"({"ui": [{"tap": "Go"}]})"),
         R"(line 3.ui[0]: expected {"click": NAME} or {"slide": NAME, "value": V})"},
        {With(2, R"({"hold": ["Attack\u0007"]})"), "line 3.hold[0]: expected a button name"},
        {With(2, R"({"axes": {"Vertical": 1e39}})"), R"(line 3.axes."Vertical": expected a number in float range)"},
        {With(2, R"({"dt": 0.02})"), "line 3.dt: not a key of a fixed-step recording"},
        {With(1, R"({"repeat": 0})"), "line 2.repeat: expected a number of frames, 1 or more"},
        {With(1, R"({"repeat": 86400001})"), "line 2.repeat: the recording would pass 86400000 frames"},
        {With(2, "[]"), "line 3: expected an object: a frame, a repeat or the end"},
        {With(6, R"({"end": {"frames": 49}})"), "line 7.end.frames: 49, but the file holds 50 frames"},
        {all + "{}\n", "line 8: a line after the end line"},
    };
    for (const Case& c : cases) {
        HoldoutRun run = Replay(c.text);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "holdout: " + file + ": " + c.message + "\n");
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
    HoldoutRun missing = RunHoldout({"sim", "--replay", dir.Path() + "/none.rec"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "holdout: " + dir.Path() + "/none.rec: cannot be read\n");
    EXPECT_EQ(RunHoldout({"sim", "--replay", dir.Path() + "/go.rec", "--seed", "2"}).status, 2);  // settings are recorded
}

TEST_F(TinyRecording, TheContentsVersionFollowsItsFiles) {
    ASSERT_EQ(Replay(Joined(lines)).status, 0);
    dir.Write("content/scenes/Next.json", R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "LATER"}]}]})");
    HoldoutRun run = Replay(Joined(lines));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(": made with content version "), std::string::npos) << run.err;
}

TEST_F(TinyRecording, AnUnfinishedRecordingReplaysAsFarAsItGoesWhenAskedTo) {
    std::string unfinished = Joined({lines.begin(), lines.end() - 1}) + R"({"repeat":)";  // killed mid-line
    HoldoutRun run = Replay(unfinished, {"--partial"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Json()["frames"], 50);
    EXPECT_EQ(run.Json()["labels"]["Label"], "NEXT");
    EXPECT_EQ(Replay(unfinished).status, 2);
}

TEST_F(TinyRecording, AReplayThatLeavesTheRecordedRunSaysWhere) {
    ASSERT_NE(lines[4].find(R"("click":"Go")"), std::string::npos) << lines[4];
    HoldoutRun missing = Replay(With(4, R"({"ui":[{"click":"Gone"}]})"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("holdout: " + dir.Path() + "/bad.rec: frame 25: no active button named \"Gone\"; "
                               "the game has left the recorded run\n"),
              std::string::npos)
        << missing.err;

    nlohmann::json end = nlohmann::json::parse(lines[6]);
    end["end"]["labels"]["Label"] = "ELSEWHERE";
    HoldoutRun parted = Replay(With(6, end.dump()));
    EXPECT_EQ(parted.status, 1);
    EXPECT_EQ(parted.Json()["labels"]["Label"], "NEXT");
    EXPECT_NE(parted.err.find("holdout: " + dir.Path() + "/bad.rec: the replay ended unlike the recorded run "
                              "(\"/labels/Label\" differs)\n"),
              std::string::npos)
        << parted.err;
}

}  // namespace
}  // namespace holdout::test
