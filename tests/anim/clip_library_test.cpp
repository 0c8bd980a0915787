/*
 * Loads content folders through ClipLibrary and checks what comes back: a list of problem lines,
 * empty on success, and the clips and state machines found by name. A table of bad files drives
 * one parameterized test, each row run in its own temporary folder beside a good clip; two more
 * tests load a well-formed folder and the game's own content. Loading is all or nothing: one bad
 * file keeps even the good clip out of the library.
 */
#include <gtest/gtest.h>

#include "anim_content.h"

namespace holdout::test {
namespace {

// One case of the table. The path is relative to the content folder, while the problem names the
// file from "content/" on, so the expected text is the same wherever the temporary folder lies.
struct BadFile {
    const char* path;
    const char* text;
    const char* problem;  // the whole line, or its start when it ends in "..."
};

// Beside each bad file: a good clip that a state machine may name.
const BadFile kBadFiles[] = {
    {"clips/Fire.json",
     R"({"length": 1, "keys": [{"path": "Slide", "time": 0, "position": [0, 0, 0]},
         {"path": "Slide", "time": 0.5, "position": [0, 0, -1]}, {"path": "Slide", "time": "late", "position": [0, 0, 0]}]})",
     "content/clips/Fire.json: keys[2].time: expected a number"},
    {"clips/Fire.json", R"({"length": 1, "keys": [)",
     "content/clips/Fire.json: line 1, column 24: expected valid JSON ..."},
    {"clips/Fire.json", R"({"length": 1e400})",
     "content/clips/Fire.json: expected valid JSON (number overflow parsing '1e400')"},
    {"clips/Fire.json", R"([1, 2])", "content/clips/Fire.json: expected an object"},
    {"clips/Fire.json", R"({"loop": true})", "content/clips/Fire.json: length: missing, expected a number"},
    {"clips/Fire.json", R"({"length": 0})", "content/clips/Fire.json: length: expected a number above 0 (seconds)"},
    {"clips/Fire.json", R"({"length": 1, "loop": 1})", "content/clips/Fire.json: loop: expected a boolean"},
    {"clips/Fire.json",
     R"({"length": 1, "keys": [{"path": "Slide", "time": 0, "scale": [1, 1, 1], "postion": [0, 0, 0]}]})",
     "content/clips/Fire.json: keys[0].postion: unknown field (expected one of path, time, position, rotation, scale)"},
    {"clips/Fire.json", R"({"length": 1, "keys": [{"path": "Slide", "time": 0}]})",
     "content/clips/Fire.json: keys[0]: expected at least one of position, rotation, scale"},
    {"clips/Fire.json", R"({"length": 1, "keys": [{"path": "../Slide", "time": 0, "scale": [1, 1, 1]}]})",
     "content/clips/Fire.json: keys[0].path: expected \".\" or a child path such as \"Arm/Hand\""},
    {"clips/Fire.json", R"({"length": 1, "keys": [{"path": "Slide", "time": 0, "rotation": [0, 90]}]})",
     "content/clips/Fire.json: keys[0].rotation: expected a rotation [x, y, z] in degrees"},
    {"clips/Fire.json", R"({"length": 1.5, "events": [{"name": "AAttack", "time": 2}]})",
     "content/clips/Fire.json: events[0].time: expected a time from 0 to the length, 1.5 s"},
    {"clips/Fire.json", R"({"length": 1, "events": [{"time": 0.5}]})",
     "content/clips/Fire.json: events[0].name: missing, expected a string"},
    {"clips/Fire.json",
     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
     "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
     "content/clips/Fire.json: expected an object"},
    {"animators/Enemy.json", R"({"parameters": {"a": 0}, "states": [{"name": "Walk", "clip": "Walk"}]})",
     "content/animators/Enemy.json: states[0].clip: no clip named 'Walk' in clips/"},
    {"animators/Enemy.json", R"({"parameters": {"a": 0.5}, "states": [{"name": "Idle", "clip": "Idle"}]})",
     "content/animators/Enemy.json: parameters.a: expected an integer"},
    {"animators/Enemy.json",
     R"({"parameters": {"a": 0}, "states": [{"name": "Idle", "clip": "Idle", "when": {"b": 1}}]})",
     "content/animators/Enemy.json: states[0].when.b: no parameter 'b' is declared in parameters"},
    {"animators/Enemy.json",
     R"({"states": [{"name": "Idle", "clip": "Idle"}, {"name": "Idle", "clip": "Idle", "fade": 0.1}]})",
     "content/animators/Enemy.json: states[1].name: a state named 'Idle' comes earlier"},
    {"animators/Enemy.json", R"({"states": [{"name": "Idle", "clip": "Idle", "fade": -1}]})",
     "content/animators/Enemy.json: states[0].fade: expected a number of seconds, 0 or more"},
    {"animators/Enemy.json", R"({"parameters": {"a": 0}, "states": []})",
     "content/animators/Enemy.json: states: expected a non-empty list of states"},
    // Keys and names holding control characters are quoted with them escaped: still one line.
    {"clips/Fire.json", R"({"length": 1, "ke\nys": []})",
     R"(content/clips/Fire.json: "ke\nys": unknown field (expected one of length, loop, keys, events))"},
    {"animators/Enemy.json", R"({"states": [{"name": "Idle", "clip": "Wa\u0000lk"}]})",
     R"(content/animators/Enemy.json: states[0].clip: no clip named '"Wa\u0000lk"' in clips/)"},
    {"animators/Enemy.json", R"({"parameters": {"a\r": 0.5}, "states": [{"name": "Idle", "clip": "Idle"}]})",
     R"(content/animators/Enemy.json: parameters."a\r": expected an integer)"},
    {"animators/Enemy.json", R"({"states": [{"name": "Idle", "clip": "Idle", "when": {"\tb": 1}}]})",
     R"(content/animators/Enemy.json: states[0].when."\tb": no parameter '"\tb"' is declared in parameters)"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BadFile. Without it a failing case would be shown as the raw bytes of three pointers.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.path << " " << file.text; }

class BadContent : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadContent, IsRefusedWithOneLineAndNothingLoaded) {
    TempContent content;
    // No row writes to this path, so the clip stays good in every case. State machine rows can
    // name it, which leaves the row's own mistake as the single problem.
    content.Write("clips/Idle.json", R"({"length": 1})");
    // Creates the animators folder only for rows that need it. The clip rows run without one, and
    // the count of 1 below shows that its absence is not reported.
    content.Write(GetParam().path, GetParam().text);
    ClipLibrary library;
    std::vector<std::string> problems = library.LoadDirectory(content.Dir());

    // Stops the test here on a wrong count, since problems[0] is read below and an empty list has
    // no such element. The message prints the whole list.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    std::string expected = GetParam().problem;
    // Drops the three dots and compares only the start, for the row where the rest of the message
    // is left open.
    if (expected.ends_with("...")) {
        EXPECT_TRUE(problems[0].starts_with(expected.substr(0, expected.size() - 3))) << problems[0];
    } else {
        // Compares the full line, so a reworded message in the loader needs its row changed too.
        EXPECT_EQ(problems[0], expected);
    }
    // Idle.json is valid by itself; it is missing only because the other file was refused.
    EXPECT_EQ(library.FindClip("Idle"), nullptr);
}
// Makes one test per row, numbered by its position in the table, so a row inserted in the middle
// renumbers those after it. The prefix lets a filter of ClipLibrary* select these cases together
// with the plain tests below.
INSTANTIATE_TEST_SUITE_P(ClipLibrary, BadContent, ::testing::ValuesIn(kBadFiles));

TEST(ClipLibrary, LoadsClipsAndStateMachinesIgnoringOtherFiles) {
    TempContent content;
    // Would be reported as invalid JSON if the loader read every file in the folder.
    content.Write("clips/README.md", "# not a clip");
    // The key at time 1 is written before the one at time 0 on purpose, to show that the loader
    // sorts them.
    content.Write("clips/Reload.json", R"({"length": 1.25, "loop": false,
        "keys": [{"path": "Mag", "time": 1, "position": [0, -1, 0]}, {"path": "Mag", "time": 0, "position": [0, 0, 0]}],
        "events": [{"name": "Click", "time": 0.8}]})");
    content.Write("animators/Enemy.json",
                  R"({"parameters": {"a": 2}, "states": [{"name": "Chase", "clip": "Reload", "when": {"a": 2}}]})");
    ClipLibrary library;
    std::vector<std::string> problems = library.LoadDirectory(content.Dir());
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty list.
    ASSERT_TRUE(problems.empty()) << problems.front();

    const Clip* reload = library.FindClip("Reload");
    ASSERT_NE(reload, nullptr);
    EXPECT_FLOAT_EQ(reload->length, 1.25f);
    // Both keys set only the position of the same path, so they share one track.
    ASSERT_EQ(reload->tracks.size(), 1u);
    EXPECT_EQ(reload->tracks[0].times, (std::vector<float>{0, 1}));  // keys in time order
    // A quarter of the way from y 0 to y -1.
    EXPECT_FLOAT_EQ(reload->tracks[0].SampleVector(0.25f).y, -0.25f);
    ASSERT_NE(library.FindController("Enemy"), nullptr);
    EXPECT_EQ(library.FindController("Enemy")->parameters, (IntParameters{{"a", 2}}));
}

TEST(ClipLibrary, GameContentLoadsWithoutProblems) {
    ClipLibrary library;
    // The folder comes from a macro that must be defined when this is compiled. A mistake in any
    // clip or state machine the game ships fails here, with the first problem line as the message.
    std::vector<std::string> problems = library.LoadDirectory(HOLDOUT_CONTENT_DIR);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
}  // namespace holdout::test
