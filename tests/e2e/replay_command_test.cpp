// `holdout sim --replay` end to end: recorded runs come back exactly, bad recordings are
// refused with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// Takes the summary by value, so the caller's copy keeps the field. Elapsed real time differs even
// between two identical simulations and would spoil an exact comparison.
nlohmann::json WithoutWallTime(nlohmann::json summary) {
    summary.erase("wall_ms");
    return summary;
}

// The line ends are dropped, and a final newline adds no empty entry: "a\nb\n" gives two lines.
// Joined puts the text back together exactly, provided it ended with a newline.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// text with the first from in it made to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Text without a match comes back unchanged and raises no error, so a call whose pattern no
    // longer fits the recording edits nothing.
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The last line gets a newline too. The reader refuses a final line without one as cut short, so
// recordings rebuilt here count as complete.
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

// One scripted run is recorded and then replayed from the file alone, and the two summaries must
// be equal in full. The script ends in a different scene from the one it starts in, so the replay
// has to follow scene changes as well as input.
TEST(Replay, AScriptedMatchReplaysToTheSameSummaryFromTheRecordedRecords) {
    TempDir dir;
    const std::string data = dir.Path() + "/data", recording = dir.Path() + "/laps.rec";
    // These values are stored before recording starts. The replay isn't told about this folder, so
    // it can only report BestScores 3 if the recording carries the records the run began with.
    ASSERT_EQ(RunHoldout({"records", "--data-dir", data, "--set", "BestScores=3", "--set", "RotateSpeed=4.5"}).status,
              0);
    // The last click comes at 9.5 s, which leaves 4.5 s of the Defense match to be compared. A
    // seed and a frame rate are given here but not to the replay, which must take both from the
    // recording.
    HoldoutRun recorded = RunHoldout({"sim", "--script", dir.Write("laps.json", kMenuLaps), "--seconds", "14", "--seed",
                                      "7", "--fps", "50", "--data-dir", data, "--record", recording, "--inspect",
                                      "LevelDefenseScript"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_EQ(recorded.Json()["scene"], "ArenaDefense");

    // The replay keeps its records in memory: neither the run's folder nor the default one changes.
    const std::string before = ReadAll(data + "/records.db");
    // The default folder is pointed at a path that doesn't exist yet. If it still doesn't exist
    // afterwards, the replay wrote nothing there.
    setenv("XDG_DATA_HOME", (dir.Path() + "/default").c_str(), 1);
    HoldoutRun replayed = RunHoldout({"sim", "--replay", recording, "--inspect", "LevelDefenseScript"});
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    // Everything except the elapsed real time is compared, including the inspected component, so
    // both runs must be asked to inspect the same one.
    EXPECT_EQ(WithoutWallTime(replayed.Json()), WithoutWallTime(recorded.Json()));
    EXPECT_EQ(replayed.Json()["records"]["BestScores"], 3);
    EXPECT_EQ(ReadAll(data + "/records.db"), before);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/default"));
}

// A window's frames follow real time and so vary in length, unlike the fixed steps of a headless
// run. The replay can only match if it takes each frame's length from the recording.
TEST(Replay, AWindowedMatchRecordedOffscreenReplaysHeadlessFrameForFrame) {
    PlayOffscreen();
    TempDir dir;
    const std::string recording = dir.Path() + "/window.rec";
    HoldoutRun played = RunHoldout({"play", "--scene", "Arena", "--data-dir", dir.Path(), "--width", "320", "--height",
                                    "200", "--screenshot", dir.Path() + "/shot.png", "--after", "2", "--record",
                                    recording});
    ASSERT_EQ(played.status, 0) << played.err;

    std::vector<std::string> lines = Lines(ReadAll(recording));
    ASSERT_GT(lines.size(), 10u);
    nlohmann::json header = nlohmann::json::parse(lines.front());
    EXPECT_EQ(header["step"], "window");
    EXPECT_NE(lines[2].find(R"("aspect":1.6)"), std::string::npos) << lines[2];  // 320 x 200, from frame 1 on
    nlohmann::json end = nlohmann::json::parse(lines.back())["end"];
    const auto checkpoints = std::count_if(lines.begin(), lines.end(),
                                           [](const std::string& line) { return line.starts_with(R"({"check":)"); });
    // The cast drops the fraction: a run that ends at 2.03 s must hold two checkpoints.
    EXPECT_EQ(checkpoints, static_cast<long>(end["time"].get<double>()));  // one each whole second
    // The header and the end line account for the 2, and this recording has one line for each
    // frame. With 125 lines and 2 checkpoints, 121 frames remain.
    EXPECT_EQ(end["frames"], lines.size() - 2 - checkpoints);
    EXPECT_GE(end["time"].get<double>(), 2.0);

    HoldoutRun replayed = RunHoldout({"sim", "--replay", recording});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    nlohmann::json summary = replayed.Json();
    // Only the keys stored in the end line are compared, because the replay's summary may hold
    // others, such as its own elapsed time.
    for (const auto& [key, value] : end.items()) EXPECT_EQ(summary[key], value) << key;
}

// The frame of each line of a headless recording; -1 for the header, checkpoints and the end.
std::vector<long> FrameOfEachLine(const std::vector<std::string>& lines) {
    std::vector<long> frames{-1};
    // Frames are counted from 0, and this is the number the next frame line will get.
    long next = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        nlohmann::json line = nlohmann::json::parse(lines[i]);
        frames.push_back(line.contains("check") || line.contains("end") || line.contains("repeat") ? -1 : next);
        // A repeat line stands for several frames and moves the count on by that many, though it
        // gets -1 itself. Header, repeat 10, a frame and a checkpoint give -1, -1, 10, -1. The
        // entry must be pushed first, because this line reads it back to tell whether a frame was
        // counted.
        next += line.contains("repeat") ? line["repeat"].get<long>() : frames.back() >= 0 ? 1 : 0;
    }
    return frames;
}

// One byte of a look value changed early in a bot's match: the replay stops at the first
// checkpoint that the change reaches, with status 1, the second and what differs. A recording
// of the format before checkpoints still replays, checked at its end.
TEST(Replay, AOneByteEditIsCaughtAtTheSecondItTakesEffect) {
    TempDir dir;
    const std::string recording = dir.Path() + "/bot.rec";
    HoldoutRun recorded = RunHoldout(
        {"sim", "--scene", "Arena", "--bot", "--seed", "3", "--seconds", "8", "--record", recording});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::vector<std::string> lines = Lines(ReadAll(recording));
    const std::vector<long> frames = FrameOfEachLine(lines);
    std::vector<size_t> looks;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first six seconds at 60 frames each are used, out of a match of eight. The change
        // therefore has time to reach a checkpoint before the recording ends.
        if (frames[i] >= 0 && frames[i] < 6 * 60 && lines[i].find(R"("Mouse X":)") != std::string::npos)
            looks.push_back(i);
    }
    ASSERT_GE(looks.size(), 12u);
    for (size_t n = 0; n < 12; ++n) {
        // Spreads twelve samples evenly over the candidates. With 30 of them the picks are 0, 2,
        // 5, 7 and so on up to 27, and with at least 12 no pick repeats.
        const size_t i = looks[n * looks.size() / 12];
        // The first significant digit of the turn, one byte, another digit.
        std::string edited = lines[i];
        // The 10 is the length of the quoted key with its colon, so the search starts in the
        // value. Zeros, the sign and the point are skipped. A 9 becomes 1 and other digits go up
        // by one: 0.3125 turns into 0.4125, a different number of the same length.
        size_t digit = edited.find_first_of("123456789", edited.find(R"("Mouse X":)") + 10);
        edited[digit] = edited[digit] == '9' ? '1' : static_cast<char>(edited[digit] + 1);
        SCOPED_TRACE(lines[i] + " -> " + edited);
        std::vector<std::string> changed = lines;
        changed[i] = edited;
        // The same file name is reused for each edit. That works because RunHoldout hands back the
        // finished run's status and output before the next edit is written.
        HoldoutRun replayed = RunHoldout({"sim", "--replay", dir.Write("edited.rec", Joined(changed))});
        EXPECT_EQ(replayed.status, 1);
        // The frame's turn is spent by the next frame's physics step.
        const double first = std::ceil((frames[i] + 1) / 60.0), last = std::ceil((frames[i] + 2) / 60.0);
        // Which checkpoint sees the change depends on the step that uses it. An edit at frame 58
        // gives second 1 for both bounds. At frame 59 they are 1 and 2, and either is accepted.
        bool named = false;
        for (double second = first; second <= last; ++second) {
            named = named || replayed.err.find(": at " + std::to_string(static_cast<int>(second)) + " s (frame ") !=
                                 std::string::npos;
        }
        EXPECT_TRUE(named) << replayed.err;
        EXPECT_NE(replayed.err.find("the replay left the recorded run: its objects"), std::string::npos)
            << replayed.err;
    }

    // A format 1 recording is made from the unedited one by leaving out the checkpoints and
    // changing the header's number. Both steps are needed, since a checkpoint line in a format 1
    // file is refused.
    std::vector<std::string> before;
    for (const std::string& line : lines) {
        if (!line.starts_with(R"({"check":)")) before.push_back(line);
    }
    before[0] = Replaced(before[0], R"("format":2)", R"("format":1)");
    HoldoutRun old = RunHoldout({"sim", "--replay", dir.Write("old.rec", Joined(before))});
    ASSERT_EQ(old.status, 0) << old.err;
    // Compared with the summary of the original run, so the older format must lead to the same
    // result and not merely be accepted.
    EXPECT_EQ(WithoutWallTime(old.Json()), WithoutWallTime(recorded.Json()));
}

// A small build of our own: a title with a button into a second scene.
std::string WriteTinyContent(const TempDir& dir) {
    // Both scenes are named here, and each has its own file below. The recordings depend on these
    // files: changing one changes the content version, and recordings made earlier are then
    // refused.
    dir.Write("content/build.json", R"({"scenes": ["Title", "Next"]})");
    dir.Write("content/scenes/Title.json", R"({"objects": [
        {"name": "Go", "components": [{"type": "Button", "onClick": [
            {"target": "Loader", "component": "SceneLoader", "operation": "LoadScene"}]}]},
        {"name": "Loader", "components": [{"type": "SceneLoader", "sceneName": "Next"}]},
        {"name": "Volume", "components": [{"type": "Slider"}]}]})");
    // The label exists only in this second scene, so seeing its text in a summary shows that the
    // button's click went through the loader.
    dir.Write("content/scenes/Next.json",
              R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "NEXT"}]}]})");
    return dir.Path() + "/content";
}

// Each test starts from its own fresh recording of a one-second run, then damages or shortens it
// and replays the result. The tiny content keeps the recording to eight lines with known places,
// so a test can name the line it changes.
class TinyRecording : public ::testing::Test {
protected:
    void SetUp() override {
        content = WriteTinyContent(dir);
        // One slider move and one click, with idle time before, between and after them. At 50
        // frames a second the click at 0.5 s falls on frame 25, the number a later test expects in
        // an error message.
        const std::string script = dir.Write("go.json", R"([{"t": 0.2, "slide": "Volume", "value": 0.25},
                                                              {"t": 0.5, "click": "Go"}])");
        HoldoutRun run = RunHoldout({"--content", content, "sim", "--script", script, "--seconds", "1", "--fps", "50",
                                     "--data-dir", dir.Path() + "/data", "--record", dir.Path() + "/go.rec"});
        // When a fatal assertion fails during SetUp, gtest skips the test body, so no test indexes
        // lines that were never read.
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.Json()["labels"]["Label"], "NEXT");
        lines = Lines(ReadAll(dir.Path() + "/go.rec"));
    }
    // The text goes to bad.rec each time, replacing what was there, so the error messages name one
    // known path. Extra arguments are added after the recording's name.
    HoldoutRun Replay(const std::string& text, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--content", content, "sim", "--replay", dir.Write("bad.rec", text)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunHoldout(args);
    }
    // The recording with line i (0 is the header) replaced.
    std::string With(size_t i, const std::string& line) const {
        // Works on a copy, so the fixture's lines stay intact for the next case. An index past the
        // end throws from at() instead of writing outside the vector.
        std::vector<std::string> changed = lines;
        changed.at(i) = line;
        return Joined(changed);
    }
    TempDir dir;
    std::string content;
    std::vector<std::string> lines;
};

// Each case damages one thing and expects a message that names the place. The unchanged recording
// has eight lines, and the cases rely on that layout, so it is asserted first.
TEST_F(TinyRecording, BadRecordingsAreRefusedWithOneLineAndStatusTwo) {
    // header, repeat, slide, repeat, click, repeat, the checkpoint at 1 s, end
    ASSERT_EQ(lines.size(), 8u) << Joined(lines);
    nlohmann::json header = nlohmann::json::parse(lines[0]);
    // Only the content version differs from the real header, so the refusal can't come from any
    // other key.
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
        {all.substr(0, all.size() - 10), "line 8: cut short (no end of line): the file is truncated"},
        {Joined({lines.begin(), lines.end() - 1}),
         "truncated after frame 50: no end line (the recorded run did not finish; --partial replays what it holds)"},
        {"{\"recording\": \"other\"}\n", R"(line 1: not a holdout recording (expected {"recording": "holdout", ...}))"},
        {With(0, R"({"recording": "holdout", "format": 9})"),
         "line 1.format: expected 1 to 2, the recording formats this build reads"},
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
        {With(2, "[]"), "line 3: expected an object: a frame, a repeat, a checkpoint or the end"},
        {With(6, R"({"check": 1})"),
         R"(line 7.check: expected {"t": SECONDS, "scene": HASH, ...}, the run's state at a second)"},
        {With(6, R"({"check": {"t": 1, "scene": "00"}})"), R"(line 7.check."records": expected a hash)"},
        {With(6, Replaced(lines[6], R"("scene":)", R"("scenery":)")),
         R"(line 7.check."scenery": not a key of a checkpoint)"},
        {With(0, Replaced(lines[0], R"("format":2)", R"("format":1)")),
         "line 7.check: not a line of a format 1 recording"},
        {With(7, R"({"end": {"frames": 49}})"), "line 8.end.frames: 49, but the file holds 50 frames"},
        {all + "{}\n", "line 9: a line after the end line"},
    };
    for (const Case& c : cases) {
        HoldoutRun run = Replay(c.text);
        EXPECT_EQ(run.status, 2) << c.message;
        // The whole error output is compared, so a second line or a changed prefix fails as well.
        // Standard output must stay empty, because a refused recording has no summary.
        EXPECT_EQ(run.err, "holdout: " + file + ": " + c.message + "\n");
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
    HoldoutRun missing = RunHoldout({"sim", "--replay", dir.Path() + "/none.rec"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "holdout: " + dir.Path() + "/none.rec: cannot be read\n");
    EXPECT_EQ(RunHoldout({"sim", "--replay", dir.Path() + "/go.rec", "--seed", "2"}).status,
              2);  // settings are recorded
}

TEST_F(TinyRecording, TheContentsVersionFollowsItsFiles) {
    // The untouched recording has to replay first. Without this, the refusal below might have a
    // cause other than the edited scene file.
    ASSERT_EQ(Replay(Joined(lines)).status, 0);
    // Only the label's text changes. The scenes, the names and the button stay as they were, so
    // the recorded click would still find its target.
    dir.Write("content/scenes/Next.json",
              R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "LATER"}]}]})");
    HoldoutRun run = Replay(Joined(lines));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(": made with content version "), std::string::npos) << run.err;
}

TEST_F(TinyRecording, AnUnfinishedRecordingReplaysAsFarAsItGoesWhenAskedTo) {
    // The end line is removed and half a repeat line is added, as if writing had stopped midway.
    // With --partial the broken tail is ignored and the 50 complete frames are replayed.
    std::string unfinished = Joined({lines.begin(), lines.end() - 1}) + R"({"repeat":)";  // killed mid-line
    HoldoutRun run = Replay(unfinished, {"--partial"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Json()["frames"], 50);
    EXPECT_EQ(run.Json()["labels"]["Label"], "NEXT");
    // The same text without the flag is refused, so a shortened replay has to be asked for.
    EXPECT_EQ(Replay(unfinished).status, 2);
}

TEST_F(TinyRecording, AReplayThatLeavesTheRecordedRunSaysWhere) {
    // Guards the index used next: if the layout changed, the edit would hit some other line and
    // the expected message would make no sense.
    ASSERT_NE(lines[4].find(R"("click":"Go")"), std::string::npos) << lines[4];
    // This line is still a valid frame, so the file is accepted and the trouble appears only while
    // playing. That gives status 1, while a recording refused on reading gives 2.
    HoldoutRun missing = Replay(With(4, R"({"ui":[{"click":"Gone"}]})"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("holdout: " + dir.Path() +
                               "/bad.rec: frame 25: no active button named \"Gone\"; "
                               "the game has left the recorded run\n"),
              std::string::npos)
        << missing.err;

    nlohmann::json check = nlohmann::json::parse(lines[6]);
    check["check"]["labels"] = "0000000000000000";
    HoldoutRun checked = Replay(With(6, check.dump()));
    EXPECT_EQ(checked.status, 1);
    EXPECT_TRUE(checked.out.empty()) << "stopped at the checkpoint";
    EXPECT_NE(checked.err.find("holdout: " + dir.Path() +
                               "/bad.rec: at 1 s (frame 50) the replay left the recorded "
                               "run: its labels differ\n"),
              std::string::npos)
        << checked.err;

    // The end state is compared after the last frame, so this replay still prints its summary,
    // unlike the one stopped at a checkpoint. The summary shows what the replay itself reached,
    // "NEXT", and the message gives the path of the differing value.
    nlohmann::json end = nlohmann::json::parse(lines[7]);
    end["end"]["labels"]["Label"] = "ELSEWHERE";
    HoldoutRun parted = Replay(With(7, end.dump()));
    EXPECT_EQ(parted.status, 1);
    EXPECT_EQ(parted.Json()["labels"]["Label"], "NEXT");
    EXPECT_NE(parted.err.find("holdout: " + dir.Path() +
                              "/bad.rec: the replay ended unlike the recorded run "
                              "(\"/labels/Label\" differs)\n"),
              std::string::npos)
        << parted.err;
}

}  // namespace
}  // namespace holdout::test
