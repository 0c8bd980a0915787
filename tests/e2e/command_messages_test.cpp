// What the command tells a person: its help, its refusals (one line each, "holdout: " first,
// naming what was wrong), and the headless match's summary.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// Runs the program with many argument lists and checks exit status, standard error and standard
// output together, since a refusal must leave the output empty and a success must print its result
// there. Tests that store records read them back from the JSON the same command prints. Those that
// depend on the environment set it before the run and clear it before their assertions, so a
// failed one does not leave the data folder pointing elsewhere. Line counts are counts of
// newlines, so a last line without one is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// All cases run before the checks on the disk, and most share one data folder, so a trace left by
// any of them shows at the end. Status 2 goes with arguments that are refused, status 1 with a
// data folder that cannot be read, written or made.
TEST(CommandMessages, RefusalsSayWhatWasWrongOnOneLine) {
    TempDir dir;
    const std::string data = dir.Path() + "/data";
    // Only the start of the list: messages are searched for a part, so more scenes may follow.
    const std::string scenes = "its scenes are StartScene, ModeScene, Arena, ArenaDefense, ResultsScene";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"bogus"}, 2, "unknown command bogus; the commands are sim, play, records, leaderboard"},
        {{"sim", "--scene", "Nope", "--data-dir", data}, 2, "--scene Nope: not a scene of the build; " + scenes},
        {{"play", "--scene", "Nope", "--data-dir", data}, 2, "--scene Nope: not a scene of the build; " + scenes},
        {{"sim", "--until-scene", "Nowhere", "--data-dir", data}, 2, "--until-scene Nowhere: not a scene"},
        {{"sim", "--until-scene", "../Arena", "--data-dir", data}, 2, "expected a scene name, not a path"},
        {{"records", "--data-dir", data, "--set", "Mode=2"}, 2, "--set Mode=2: Mode holds an int from 0 to 1"},
        {{"records", "--data-dir", data, "--set", "AudioVolume=1.5"}, 2, "AudioVolume holds a float"},
        {{"records", "--data-dir", data, "--set", "AudioVolume=1"}, 2, "AudioVolume holds a float (with a decimal"},
        {{"records", "--data-dir", data, "--set", "K=-1"}, 2, "K holds an int from 0"},
        {{"records", "--data-dir", data, "--set", "Mood=1"}, 2, "the game has no record named Mood"},
        {{"records", "--data-dir", data, "--set", "HoldToAim=2"}, 2, "HoldToAim holds an int from 0 to 1"},
        {{"records", "--data-dir", data, "--set", "ControlsOpacity=0.05"},
         2,
         "ControlsOpacity holds a float (with a decimal point) from 0.1 to 1.0"},
        {{"records", "--data-dir", data, "--set", "AttackButtonX=12"}, 2, "AttackButtonX holds a float"},
        {{"records", "--data-dir", data, "--set", "MoveStickSize=50.0"},
         2,
         "MoveStickSize holds a float (with a decimal point) from 0.1 to 10.0"},
        {{"records", "--data-dir", data, "--set", "GraphicsLevel=3"}, 2, "GraphicsLevel holds an int from 0 to 2"},
        {{"records", "--data-dir", data, "--set", "GraphicsLevel=1.0"}, 2, "GraphicsLevel holds an int"},
        {{"play", "--graphics", "ultra", "--data-dir", data}, 2, "--graphics: ultra not in {low,medium,high}"},
        {{"play", "--bench", "5", "--screenshot", data + "/x.png", "--data-dir", data},
         2,
         "--screenshot excludes --bench"},
        {{"play", "--bench", "-1", "--data-dir", data}, 2, "--bench: expected a number from 0 to 86400, not -1"},
        {{"records", "--data-dir", "/proc"}, 1, "no records can be read"},
        {{"leaderboard", "--data-dir", "/proc"}, 1, "nothing can be read"},
        {{"sim", "--data-dir", "/proc"}, 1, "--data-dir /proc: cannot write there"},
        {{"play", "--data-dir", "/proc"}, 1, "--data-dir /proc: cannot write there"},
        {{"records", "--data-dir", data + "/new/deeper"}, 1, "its parent folder " + data + "/new does not exist"},
        {{"sim", "--seed", "1", "--seed", "2", "--data-dir", data}, 2, "--seed is given 2 times; give it once"},
        {{"play", "--width", "1.5", "--data-dir", data},
         2,
         "--width: expected a whole number from 1 to 16384, not 1.5"},
        // Refused before the window, the sound or the data folder is touched.
        {{"play", "--record", "", "--data-dir", data}, 2, "--record: expected a name, not an empty one"},
    };
    for (const Case& c : cases) {
        HoldoutRun run = RunHoldout(c.args);
        // Names the case in each failure below, as the loop's checks share the same lines.
        SCOPED_TRACE(c.says);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_TRUE(run.err.starts_with("holdout: ")) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // One newline means a single, finished line: neither a second line of usage text nor a
        // message cut off before its end.
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The case with data/new/deeper lacks two levels, and making the first before refusing would
    // leave this folder behind.
    EXPECT_FALSE(std::filesystem::exists(data + "/new")) << "nothing half-made";
    EXPECT_FALSE(std::filesystem::exists(data + "/records.db")) << "nothing stored by a refused --set";

    // --force stores what the game would not; a missing folder one level down is made.
    HoldoutRun forced = RunHoldout({"records", "--data-dir", data, "--force", "--set", "Mode=2", "--set", "Mood=7"});
    // Both values were refused above without --force: Mode=2 is over its top of 1, and Mood is no
    // record of the game.
    ASSERT_EQ(forced.status, 0) << forced.err;
    // Compares the whole object, so a record stored by an earlier case would fail it too.
    EXPECT_EQ(forced.Json(), nlohmann::json({{"Mode", 2}, {"Mood", 7}}));
    // The slash at the end must not make fresh count as its own missing parent: data exists by
    // now, so just one level is to be made.
    EXPECT_EQ(RunHoldout({"records", "--data-dir", data + "/fresh/"}).status, 0);
    EXPECT_TRUE(std::filesystem::is_directory(data + "/fresh"));
}

// The fractions chosen are exact in binary, so they can be compared for equality after being
// stored and read back. Negative positions are accepted here, while the table above shows sizes
// and opacity kept to a positive range.
TEST(CommandMessages, TheAimingAndTouchLayoutRecordsAreStoredLikeTheOtherSettings) {
    TempDir dir;
    const std::string data = dir.Path() + "/data";
    HoldoutRun run = RunHoldout({"records", "--data-dir", data, "--set", "HoldToAim=1", "--set", "ControlsOpacity=0.5",
                                 "--set", "AttackButtonX=-300.5", "--set", "AttackButtonY=-80.0", "--set",
                                 "AttackButtonSize=1.25"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Json(), nlohmann::json({{"AttackButtonSize", 1.25},
                                          {"AttackButtonX", -300.5},
                                          {"AttackButtonY", -80.0},
                                          {"ControlsOpacity", 0.5},
                                          {"HoldToAim", 1}}));
}

// 2 is the top of the range, the neighbour of the 3 refused above.
TEST(CommandMessages, TheGraphicsLevelIsStoredLikeTheOtherSettings) {
    TempDir dir;
    const std::string data = dir.Path() + "/data";
    HoldoutRun run = RunHoldout({"records", "--data-dir", data, "--set", "GraphicsLevel=2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Json(), nlohmann::json({{"GraphicsLevel", 2}}));
}

TEST(CommandMessages, HelpListsTheCommandsOneLineEachAndWhereRecordsLive) {
    // Gives the help a known folder to show; the program adds its own holdout folder to it.
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    HoldoutRun help = RunHoldout({"--help"});
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(help.status, 0);
    for (const char* command : {"sim", "play", "records", "leaderboard"}) {
        // Two spaces, the name, then a text that begins with a capital and ends on the same line.
        // The newline in front keeps a mention of the command elsewhere in the help from counting.
        EXPECT_TRUE(std::regex_search(help.out, std::regex(std::string("\n  ") + command + " +[A-Z][^\n]+\n")))
            << command << "\n"
            << help.out;
    }
    EXPECT_NE(help.out.find("records.db"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("/somewhere/data/holdout"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\nCommands:\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("A bot's match keeps its records in memory unless --data-dir is given"), std::string::npos)
        << help.out;
}

// Each option's value is named in a word and its range and default said in its text, not in
// the argument parser's own notes.
TEST(CommandMessages, HelpIsInPlainWords) {
    // Type names count only as whole capital words: "--width UINT" is caught, "--width N" is not.
    // The last part catches a value joined to a capital letter, such as "N=1".
    const std::regex parserNotes(R"(\b(UINT|INT|FLOAT|TEXT)\b|Excludes:|Needs:|Env:| in \[|[A-Z]=[0-9])");
    for (const char* command : {"", "sim", "play", "records", "leaderboard"}) {
        std::vector<std::string> args;
        // The empty name stands for the program's own help, which takes no command in front of
        // --help.
        if (*command) args.push_back(command);
        args.push_back("--help");
        HoldoutRun help = RunHoldout(args);
        SCOPED_TRACE(command);
        ASSERT_EQ(help.status, 0);
        // Keeps the piece that matched, so that a failure shows the offending note before the
        // whole help text.
        std::smatch note;
        EXPECT_FALSE(std::regex_search(help.out, note, parserNotes)) << note.str() << "\n" << help.out;
    }
    // The upper bound is 2 to the power 64 less 1, so a seed may be any unsigned 64-bit number.
    const std::string sim = RunHoldout({"sim", "--help"}).out;
    EXPECT_TRUE(std::regex_search(
        sim, std::regex(R"(\n  --seed N +Seed of the random source, from 0 to 18446744073709551615 \(default 1\)\n)")))
        << sim;
    EXPECT_TRUE(std::regex_search(sim, std::regex(R"(\n  --bot +[^\n]*kept in memory unless --data-dir is given\n)")))
        << sim;
    const std::string play = RunHoldout({"play", "--help"}).out;
    EXPECT_TRUE(std::regex_search(
        play, std::regex(R"(\n  --width N +Window width in pixels, from 1 to 16384 \(default 1280\)\n)")))
        << play;
    EXPECT_TRUE(std::regex_search(play, std::regex(R"(\n  --bot +[^\n]*kept in memory unless --data-dir is given\n)")))
        << play;
}

TEST(CommandMessages, TheHeadlessBotMatchEndsWithAShortSummaryForAPersonThenTheJson) {
    TempDir dir;
    // Without either variable the program finds no display and, run with no arguments, falls back
    // to the headless match.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    // Puts a known record in the default data folder, the one a run without --data-dir would use,
    // before the bot plays.
    ASSERT_EQ(RunHoldout({"records", "--set", "BestScores=5"}).status, 0);
    HoldoutRun run = RunHoldout({});
    // Read after the match but before the variable is cleared, so it looks in the same folder as
    // the run before it.
    HoldoutRun records = RunHoldout({"records"});
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(records.Json(), nlohmann::json({{"BestScores", 5}})) << "the bot's match is not the player's";
    ASSERT_EQ(run.status, 0) << run.err;
    // An exact comparison: one log line on standard error would fail it, and the next check finds
    // the log's text in the file instead.
    EXPECT_EQ(run.err, "holdout: no display: the bot plays a headless Survival match instead\n")
        << "the log's lines go to its file";
    EXPECT_NE(ReadAll(dir.Path() + "/holdout/holdout.log").find("navigation mesh built"), std::string::npos);
    std::smatch summary;
    // Only waves and kills are captured, as they are checked below. Score may be negative, and the
    // seconds are held to 00 to 59.
    ASSERT_TRUE(std::regex_search(run.out, summary,
                                  std::regex("^Survival match[^\n]*:\n  waves ([0-9]+), kills ([0-9]+), headshots "
                                             "[0-9]+, score -?[0-9]+, time [0-9]+:[0-5][0-9]\n")))
        << run.out;
    EXPECT_GE(std::stoi(summary[1]), 1) << "the first wave comes within seconds";
    EXPECT_GE(std::stoi(summary[2]), 1) << "the bot fights";
    // The summary starts the output, so its length is where the JSON begins. Parsing with
    // exceptions off turns bad text into a value that is not an object, and the next line then
    // fails with the output shown.
    nlohmann::json json = nlohmann::json::parse(run.out.substr(summary.length()), nullptr, false);
    ASSERT_TRUE(json.is_object()) << run.out;
    EXPECT_EQ(json["scene"], "ResultsScene") << "it plays until it falls";
    // The JSON shows the match's own records, although none of them reached the player's folder.
    EXPECT_TRUE(json["records"].contains("Scores")) << json["records"];
}

}  // namespace
}  // namespace holdout::test
