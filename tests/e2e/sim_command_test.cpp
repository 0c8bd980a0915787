// The `holdout` command end to end: summaries, determinism, refusals.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "holdout_process.h"
#include "unprivileged.h"

namespace holdout::test {
namespace {

// A small content folder of our own, so these tests do not follow the game's scenes: a door
// whose button a script can press, and a label.
std::string WriteDemoContent(const TempDir& dir) {
    // The scene list that `--scene` is checked against: Demo and Other are accepted, while a name
    // such as Missing is refused as not a scene of the build.
    dir.Write("content/build.json", R"({"scenes": ["Demo", "Other"]})");
    // Four objects count here, since the child Leaf is an object of its own: Door, Leaf,
    // DoorButton and Label. Only Door carries the Target tag. The summary test relies on both
    // numbers, so an object added here changes its counts.
    dir.Write("content/scenes/Demo.json", R"({"objects": [
        {"name": "Door", "tag": "Target", "components": [
            {"type": "DoorAnimation", "yTime": 1, "doorTransform": "Door/Leaf"}],
         "children": [{"name": "Leaf"}]},
        {"name": "DoorButton", "components": [
            {"type": "Button", "onClick": [{"target": "Door", "component": "DoorAnimation", "operation": "DoorAnim"}]}]},
        {"name": "Label", "components": [{"type": "Text", "text": "HELLO"}]}
    ]})");
    dir.Write("content/scenes/Other.json", R"({"objects": []})");
    // The press comes half a second in, so a run of one second ends with the door halfway up.
    dir.Write("press.json", R"([{"t": 0.5, "click": "DoorButton"}])");
    // The scripts lie beside the content folder, not in it, so callers reach press.json through
    // `dir` and not through the path returned here.
    return dir.Path() + "/content";
}

// Runs one script for two lengths of time. The short run stops while the door is still rising, the
// long one after it has opened and closed, so both ends of the animation are seen through
// `--inspect`.
TEST(SimCommand, SummaryReportsTheRun) {
    TempDir dir;
    std::string content = WriteDemoContent(dir);
    auto run = [&](const std::string& seconds) {
        return RunHoldout({"--content", content, "sim", "--scene", "Demo", "--seconds", seconds, "--fps", "50",
                           "--script", dir.Path() + "/press.json", "--inspect", "DoorAnimation", "--data-dir",
                           dir.Path() + "/data"});
    };
    HoldoutRun opening = run("1");
    ASSERT_EQ(opening.status, 0) << opening.err;
    nlohmann::json s = opening.Json();
    EXPECT_EQ(s["scene"], "Demo");
    // 1 second at 50 frames a second.
    EXPECT_EQ(s["frames"], 50);
    EXPECT_DOUBLE_EQ(s["time"].get<double>(), 1.0);
    EXPECT_EQ(s["labels"]["Label"], "HELLO");
    EXPECT_EQ(s["counts"]["Target"], 1);
    EXPECT_EQ(s["counts"]["all"], 4);
    EXPECT_EQ(s["inspect"]["DoorAnimation"]["doorAnim"], true);  // opened by the scripted click
    // The click at 0.5 s leaves 0.5 s of a rise that takes yTime = 1 s, so y is about 0.5. The
    // tolerance of 0.03 is one and a half frames of 0.02 s, room for the click and the first step
    // to fall on neighbouring frames.
    EXPECT_NEAR(s["inspect"]["DoorAnimation"]["y"].get<double>(), 0.5, 0.03);
    EXPECT_TRUE(s["records"].is_object());
    EXPECT_TRUE(s["log_lines"].is_array());
    // Only its presence is checked, because real elapsed time differs from run to run.
    EXPECT_TRUE(s.contains("wall_ms"));

    nlohmann::json later = run("4").Json();
    EXPECT_EQ(later["inspect"]["DoorAnimation"]["doorAnim"], false);  // open and shut again
    EXPECT_EQ(later["inspect"]["DoorAnimation"]["_doorAnim"], false);
}

// The Survival arena draws its first wave and supply point from the seeded random source.
TEST(SimCommand, TheSameSeedGivesTheSameRunAndAnotherSeedAnotherOne) {
    // Compares whole summaries as text, so any value that depends on something other than the seed
    // makes the test fail.
    TempDir dir;
    // Numbers the data folders: data1, data2, data3. With a shared folder, records left by one run
    // could show up in the next one's summary and hide or fake a difference.
    int runs = 0;
    auto summary = [&](const std::string& seed) {
        HoldoutRun run = RunHoldout({"--content", HOLDOUT_CONTENT_DIR, "sim", "--scene", "Arena", "--seconds", "2",
                                     "--seed", seed, "--inspect", "LevelScript", "--objects", "*", "--data-dir",
                                     dir.Path() + "/data" + std::to_string(++runs)});
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void, and this lambda returns the summary.
        EXPECT_EQ(run.status, 0) << run.err;
        nlohmann::json s = run.Json();
        // Real elapsed time is the one value that may differ between equal runs; left in, it would
        // break the comparison below.
        s.erase("wall_ms");
        return s;
    };
    const nlohmann::json first = summary("5");
    // Two empty object lists would be equal whatever the seed did, so the list must hold something
    // first.
    ASSERT_FALSE(first["objects"].empty());
    EXPECT_EQ(summary("5").dump(), first.dump());
    const nlohmann::json other = summary("6");
    EXPECT_NE(other.dump(), first.dump());
    // The check above passes on any difference at all, even the seed itself being echoed. This one
    // asks for a difference in the state of the scene's own script.
    EXPECT_NE(other["inspect"]["LevelScript"]["aa"], first["inspect"]["LevelScript"]["aa"]) << "the first wave's roll";
}

// Covers what the list includes (inactive objects too), its order, and that positions are given in
// world space.
TEST(SimCommand, ObjectsListsTheLiveObjectsOfTheTagsAsked) {
    TempDir dir;
    // Marks is the only scene of this build, and the runs below name no `--scene`.
    dir.Write("content/build.json", R"({"scenes": ["Marks"]})");
    // Each object stands for one case: Post is a plain match, Flag a tagged child with an offset
    // from its parent, Spare is inactive, and Rock has no tag.
    dir.Write("content/scenes/Marks.json", R"({"objects": [
        {"name": "Post", "tag": "Target", "position": [1, 2, 3], "children": [
            {"name": "Flag", "tag": "Cloth", "position": [0, 1, 0]}]},
        {"name": "Spare", "tag": "Target", "active": false},
        {"name": "Rock"}
    ]})");
    auto objects = [&](std::vector<std::string> tags) {
        std::vector<std::string> args{"--content",  dir.Path() + "/content", "sim", "--seconds", "0.1",
                                      "--data-dir", dir.Path() + "/data"};
        // The option is repeated once for each tag, so several tags add up to one list.
        for (const std::string& tag : tags) args.insert(args.end(), {"--objects", tag});
        HoldoutRun run = RunHoldout(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.Json()["objects"];
    };
    nlohmann::json targets = objects({"Target"});
    ASSERT_EQ(targets.size(), 2u);
    // Compares the whole entry, so a key added to or dropped from the listing fails here.
    EXPECT_EQ(targets[0],
              nlohmann::json::parse(R"({"name": "Post", "tag": "Target", "position": [1, 2, 3], "active": true})"));
    // An inactive object is listed as well, and its `active` value tells it apart.
    EXPECT_EQ(targets[1]["name"], "Spare");
    EXPECT_EQ(targets[1]["active"], false);

    nlohmann::json two = objects({"Target", "Cloth"});
    ASSERT_EQ(two.size(), 3u);
    // Flag comes between Post and Spare although Cloth was asked for second: the list follows the
    // scene's hierarchy, a child right after its parent, and not the order of the tags.
    EXPECT_EQ(two[1]["name"], "Flag");
    // Post at (1, 2, 3) plus Flag's own offset of (0, 1, 0) gives (1, 3, 3).
    EXPECT_EQ(two[1]["position"], nlohmann::json::parse("[1, 3, 3]"));  // where it is in the world

    // The star also takes in Rock, which has no tag: Post, Flag, Spare and Rock make 4.
    EXPECT_EQ(objects({"*"}).size(), 4u);
    // A tag that nothing carries is no error: the helper has already checked for status 0, and the
    // list is just empty.
    EXPECT_TRUE(objects({"Nothing"}).empty());
}

// The bot's scores are not the player's: without --data-dir its match touches no data folder.
TEST(SimCommand, ABotMatchKeepsItsRecordsInMemoryUnlessADataDirIsGiven) {
    TempDir dir;
    const std::string defaultFolder = dir.Path() + "/xdg";
    // Points the default data folder into the temporary one, so the test can see whether it gets
    // used without touching the real one. The folder is not created here, so its mere existence
    // afterwards shows that something was written.
    setenv("XDG_DATA_HOME", defaultFolder.c_str(), 1);
    HoldoutRun inMemory = RunHoldout({"sim", "--scene", "ArenaDefense", "--bot", "--seconds", "0.5"});
    HoldoutRun onFile = RunHoldout(
        {"sim", "--scene", "ArenaDefense", "--bot", "--seconds", "0.5", "--data-dir", dir.Path() + "/data"});
    // Restored before the first ASSERT, since a failing ASSERT returns at once and would leave the
    // variable set for the tests that follow.
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(inMemory.status, 0) << inMemory.err;
    EXPECT_EQ(inMemory.Json()["records"], nlohmann::json({{"Mode", 1}})) << "the Defense director's own";
    EXPECT_FALSE(std::filesystem::exists(defaultFolder)) << "the player's data folder was used";
    ASSERT_EQ(onFile.status, 0) << onFile.err;
    // Read back by a separate process, which shows that with `--data-dir` the records did reach
    // the folder.
    EXPECT_EQ(RunHoldout({"records", "--data-dir", dir.Path() + "/data"}).Json(), nlohmann::json({{"Mode", 1}}));
}

// Runs a table of bad command lines. Each must end with status 2 and print exactly one line that
// contains the expected message.
TEST(SimCommand, RefusesBadInputWithStatusTwo) {
    TempDir dir;
    std::string content = WriteDemoContent(dir);
    // A build that lists a scene with no file behind it, so the failure comes from loading the
    // content and not from parsing the options.
    dir.Write("broken/build.json", R"({"scenes": ["Nope"]})");
    struct Case {
        std::vector<std::string> args;
        // Searched for within stderr, so a part of the text is enough, as with a bare "--fps". The
        // key with a line break is expected in quotes and escaped, which keeps the message on one
        // line. 18446744073709551616 is one more than the largest 64-bit seed.
        std::string message;
    } cases[] = {
        {{"sim", "--scene", "../x"}, "--scene ../x: expected a scene name, not a path"},
        {{"sim", "--scene", "Missing"}, "--scene Missing: not a scene of the build"},
        {{"sim", "--inspect", "NoSuchType"}, "--inspect NoSuchType: unknown component type"},
        {{"sim", "--ads", "maybe"}, "--ads maybe: expected ok, fail or off"},
        {{"sim", "--bot", "--idle"}, "--bot excludes --idle"},
        {{"sim", "--fps", "0"}, "--fps"},
        {{"--content", dir.Path() + "/broken", "sim"}, "scenes/Nope.json"},
        {{"records", "--set", "Mode=abc"}, "--set Mode=abc: expected KEY=VALUE"},
        {{"records", "--set", "=1"}, "--set =1: expected KEY=VALUE"},
        {{"records", "--set", "K=99999999999"}, "--set K=99999999999: expected KEY=VALUE"},
        {{"records", "--set", "K\n=1"}, R"(--set "K\n=1": expected KEY=VALUE)"},
        // Values that would otherwise run: no frames at all, a wrapped seed, no input.
        {{"sim", "--seconds", "nan"}, "--seconds: expected a number from 0 to 86400, not nan"},
        {{"sim", "--fps", "nan"}, "--fps: expected a number from 10 to 1000, not nan"},
        {{"sim", "--fps", "-inf"}, "--fps: expected a number from 10 to 1000, not -inf"},
        {{"sim", "--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, not -1"},
        {{"sim", "--seed", "18446744073709551616"}, "not 18446744073709551616"},
        {{"sim", "--seed", "7x"}, "--seed: expected a whole number"},
        {{"sim", "--script", ""}, "--script: expected a name, not an empty one"},
        {{"sim", "--log", dir.Path() + "/missing/run.log"}, "--log " + dir.Path() + "/missing/run.log: cannot open"},
        // An empty data folder would be the player's own one.
        {{"sim", "--data-dir", ""}, "--data-dir: expected a name, not an empty one"},
        {{"records", "--data-dir", "", "--set", "K=1"}, "--data-dir: expected a name, not an empty one"},
        {{"leaderboard", "--data-dir", ""}, "--data-dir: expected a name, not an empty one"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // `--content` goes before the command name. The case that begins with it brings its own
        // broken folder and must keep it.
        if (args[0] != "--content") args.insert(args.begin(), {"--content", content});
        // Cases that give no data folder get a temporary one, so even a command that was not
        // refused would stay out of the user's own records. Cases that pass an empty name keep it,
        // as that is what they test.
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
            args.insert(args.end(), {"--data-dir", dir.Path() + "/data"});
        }
        HoldoutRun run = RunHoldout(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // One line says it all.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// The script itself is well formed; the fault shows only when the click comes due in the running
// scene, and still counts as bad input with status 2.
TEST(SimCommand, AScriptNamingAMissingButtonSaysSoOnceWithStatusTwo) {
    TempDir dir;
    std::string content = WriteDemoContent(dir);
    dir.Write("missing.json", R"([{"t": 0.2, "click": "NoSuchButton"}])");
    const std::string data = dir.Path() + "/data";
    // The message leads to the entry: the script's path, its index in the array, its time, then
    // the name that was not found.
    const std::string line = dir.Path() + "/missing.json: [0] at 0.2 s: no active button named 'NoSuchButton'";
    HoldoutRun run = RunHoldout({"--content", content, "sim", "--scene", "Demo", "--seconds", "1", "--script",
                                 dir.Path() + "/missing.json", "--data-dir", data});
    EXPECT_EQ(run.status, 2);
    // Full equality, not a search, so a second copy of the line or any other output on stderr
    // fails.
    EXPECT_EQ(run.err, "holdout: " + line + "\n");
    // A run that fails prints no summary, so a caller never parses half a result.
    EXPECT_EQ(run.out, "");

    // With a log file the line is on stderr and in the log as well.
    HoldoutRun logged = RunHoldout({"--content", content, "sim", "--scene", "Demo", "--seconds", "1", "--script",
                                    dir.Path() + "/missing.json", "--data-dir", data, "--log",
                                    dir.Path() + "/run.log"});
    EXPECT_EQ(logged.status, 2);
    EXPECT_EQ(logged.err, "holdout: " + line + "\n");
    // The log marks the line with "error: " where stderr has "holdout: "; the rest is the same
    // text.
    EXPECT_NE(ReadAll(dir.Path() + "/run.log").find("error: " + line + "\n"), std::string::npos);
}

// Stores a whole number, a fraction and a negative number in one call, then reads them in a second
// process, so the values must have gone through the file.
TEST(RecordsCommand, StoresAndPrintsRecords) {
    TempDir dir;
    std::string data = dir.Path() + "/data";
    HoldoutRun first = RunHoldout(
        {"records", "--data-dir", data, "--set", "Mode=1", "--set", "AudioVolume=0.5", "--set", "Scores=-20"});
    ASSERT_EQ(first.status, 0) << first.err;
    HoldoutRun again = RunHoldout({"records", "--data-dir", data});
    nlohmann::json records = again.Json();
    EXPECT_EQ(records["Mode"], 1);
    EXPECT_EQ(records["Scores"], -20);
    EXPECT_DOUBLE_EQ(records["AudioVolume"].get<double>(), 0.5);
    // A call with `--set` prints the records as they stand after storing, the same document a
    // later plain read gives.
    EXPECT_EQ(first.Json(), records);
}

// Failing to store is status 1, unlike the status 2 of a command line that is refused.
TEST(RecordsCommand, AValueThatCannotBeStoredIsOneLineAndStatusOne) {
    TempDir dir;
    const std::string data = dir.Path() + "/data";
    // A folder at the database's path cannot be opened as a file even by root, so this works
    // whatever user runs the tests, which permission bits would not.
    std::filesystem::create_directories(data + "/records.db");  // a folder in the way
    HoldoutRun run = RunHoldout({"records", "--data-dir", data, "--set", "Mode=1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Only the start is fixed; the reason in the brackets must name the path, which the next check
    // looks for.
    EXPECT_TRUE(run.err.starts_with("holdout: records: nothing was stored (")) << run.err;
    EXPECT_NE(run.err.find(data + "/records.db"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// A file that cannot be written is still good for reading: the values are shown with status 0 and
// a one-line notice, while `--set` fails with status 1 and prints nothing on stdout.
TEST(RecordsCommand, AReadOnlyFileIsShownAndNotWritten) {
    TempDir dir;
    const std::string data = dir.Path() + "/data";
    ASSERT_EQ(RunHoldout({"records", "--data-dir", data, "--set", "BestScores=70", "--set", "Mode=1"}).status, 0);
    // Another user has to pass through both folders to reach the file; 0755 lets it enter them but
    // not create anything there.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));
    std::filesystem::permissions(data, std::filesystem::perms(0755));
    std::filesystem::permissions(data + "/records.db", std::filesystem::perms(0444));
    // Root ignores permission bits, so the commands must run without its rights or the read-only
    // file would still be written. If the rights cannot be dropped, the test is skipped below
    // instead of failing.
    int status = RunUnprivileged([&] {
        HoldoutRun shown = RunHoldout({"records", "--data-dir", data});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.Json(), nlohmann::json({{"BestScores", 70}, {"Mode", 1}})) << shown.out;
        EXPECT_NE(shown.err.find("cannot be written here"), std::string::npos) << shown.err;
        EXPECT_EQ(std::count(shown.err.begin(), shown.err.end(), '\n'), 1) << shown.err;

        // The stored value is 1, so a write of 0 that got through would show in the last check.
        HoldoutRun set = RunHoldout({"records", "--data-dir", data, "--set", "Mode=0"});
        EXPECT_EQ(set.status, 1);
        EXPECT_EQ(set.out, "");
        EXPECT_TRUE(set.err.starts_with("holdout: records: nothing was stored (")) << set.err;
        EXPECT_EQ(std::count(set.err.begin(), set.err.end(), '\n'), 1) << set.err;
    });
    if (status == kCannotDropRoot) GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(status, 0);
    // Read again outside the unprivileged block, to see what the file really holds.
    EXPECT_EQ(RunHoldout({"records", "--data-dir", data}).Json()["Mode"], 1);
}

}  // namespace
}  // namespace holdout::test
