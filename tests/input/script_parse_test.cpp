/*
 * Checks that ParseScript turns a JSON list into actions sorted by time, or else into a single
 * error line naming the file, the place and what was expected. A result holds either actions or an
 * error: the failing cases must leave the list empty. ReadScriptFile is tried only on paths it
 * can't read, and reports them in the same style.
 */
#include <gtest/gtest.h>

#include "platform/input/script.h"

namespace holdout::test {

TEST(ScriptParse, ReadsEveryKindOfActionInTimeOrder) {
    // The times are out of order on purpose: 3, 1.5, 2, 2, 0 must come out as 0, 1.5, 2, 2, 3.
    ScriptParseResult parsed = ParseScript(R"([
        {"t": 3, "slide": "MusicSlider", "value": 0.5},
        {"t": 1.5, "click": "SurvivalButton"},
        {"t": 2, "press": "AttackButton"},
        {"t": 2, "hold": "AttackButton", "for": 3},
        {"t": 0, "axis": "Vertical", "value": -1, "for": 2}
    ])",
                                           "run.json");
    // Stops here on a parse error, because the indexing below needs all five actions.
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const auto& actions = parsed.script.actions;
    ASSERT_EQ(actions.size(), 5u);
    using Kind = ScriptAction::Kind;
    EXPECT_EQ(actions[0].kind, Kind::Axis);
    EXPECT_EQ(actions[0].value, -1);
    EXPECT_EQ(actions[0].duration, 2);
    EXPECT_EQ(actions[1].kind, Kind::Click);
    EXPECT_EQ(actions[1].name, "SurvivalButton");
    EXPECT_EQ(actions[1].time, 1.5);
    EXPECT_EQ(actions[2].kind, Kind::Press);  // equal times keep the file's order
    EXPECT_EQ(actions[3].kind, Kind::Hold);
    EXPECT_EQ(actions[3].duration, 3);
    EXPECT_EQ(actions[4].kind, Kind::Slide);
    // The index is the action's place in the file, not in the sorted list: the slide is written
    // first and sorted last. Messages can therefore point at the entry as the author of the script
    // sees it.
    EXPECT_EQ(actions[4].index, 0u);
    // A list without actions is valid.
    EXPECT_TRUE(ParseScript("[]", "empty.json").Ok());
}

TEST(ScriptParse, NamesTheFileThePlaceAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Places count from 0, so [1] is the second action. The cut-off list is 25 bytes long, and
    // byte 26 is the position just past its end, counted from 1. 1e300 fits a double but not a
    // float and so fails at its own key, while 1e400 already fails as JSON.
    const Case cases[] = {
        {R"({"t": 1})", "s.json: expected a list of actions"},
        {R"([{"t": 1, "click": "A"}, )", "s.json: not valid JSON at byte 26"},
        {R"([{"t": 1, "click": "A"}, 5])", "s.json: [1]: expected an object"},
        {R"([{"t": 1, "click": "A"}, {"t": "2", "press": "B"}])", "s.json: [1].t: expected a number"},
        {R"([{"press": "B"}])", "s.json: [0].t: expected a number"},
        {R"([{"t": -1, "press": "B"}])", "s.json: [0].t: expected seconds at or above 0"},
        {R"([{"t": 1}])", "s.json: [0]: expected one of \"click\", \"press\", \"hold\", \"axis\" or \"slide\""},
        {R"([{"t": 1, "click": "A", "press": "B"}])",
         "s.json: [0]: expected only one of \"click\", \"press\", \"hold\", \"axis\" or \"slide\""},
        {R"([{"t": 1, "click": ""}])", "s.json: [0].click: expected a name"},
        {R"([{"t": 1, "press": 3}])", "s.json: [0].press: expected a name"},
        {R"([{"t": 1, "hold": "A"}])", "s.json: [0].for: expected a number"},
        {R"([{"t": 1, "hold": "A", "for": -2}])", "s.json: [0].for: expected seconds at or above 0"},
        {R"([{"t": 1, "axis": "Vertical", "for": 2}])", "s.json: [0].value: expected a number"},
        {R"([{"t": 1, "slide": "MusicSlider", "value": true}])", "s.json: [0].value: expected a number"},
        {R"([{"t": 1, "slide": "MusicSlider", "value": 1e300}])",
         "s.json: [0].value: expected a number in float range"},
        {R"([{"t": 1, "axis": "Vertical", "value": 1e400, "for": 2}])",
         "s.json: not valid JSON (a number beyond a double's range)"},
        {R"([{"t": 1, "hold": "A", "fro": 2}])", "s.json: [0].fro: not a key of a \"hold\" action"},
        {R"([{"t": 1, "click": "A", "for": 2}])", "s.json: [0].for: not a key of a \"click\" action"},
        // A key holding control characters is quoted with them escaped: still one line.
        {R"([{"t": 1, "click": "A", "f\no\u0000r": 2}])",
         R"(s.json: [0]."f\no\u0000r": not a key of a "click" action)"},
    };
    for (const Case& c : cases) {
        ScriptParseResult parsed = ParseScript(c.text, "s.json");
        // The whole text is compared, so a change of wording in the parser has to be made here as
        // well.
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // One bad action rejects the whole script, even when the actions before it were good, as
        // in the cases that fail at [1].
        EXPECT_TRUE(parsed.script.actions.empty()) << c.text;
    }
}

TEST(ScriptParse, AFileThatCannotBeReadSaysSo) {
    EXPECT_EQ(ReadScriptFile("/nonexistent/run.json").error, "/nonexistent/run.json: cannot be read");
    // Where this path is a directory it exists but has no text to read, which must give the same
    // error as a missing file.
    EXPECT_EQ(ReadScriptFile("/tmp").error, "/tmp: cannot be read");
    // The path holds a real tab; the raw string expects it quoted and written as \t, which keeps
    // the message on one line.
    EXPECT_EQ(ReadScriptFile("/nonexistent/\trun.json").error, R"("/nonexistent/\trun.json": cannot be read)");
}

}  // namespace holdout::test
