/*
 * Checks that text is quoted only when it holds a control character, and that the quoted form can
 * be read back as JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/printable.h"

namespace holdout::test {
namespace {

TEST(Printable, PlainTextStandsAsItIsAndControlCharactersAreQuotedAndEscaped) {
    struct Case {
        // A std::string, so a case can hold a nul character; that case gives its length, 19,
        // because a plain literal would end at the nul.
        std::string text;
        std::string shown;
    } cases[] = {
        {"Arena", "Arena"},
        {"", ""},
        {"a \"b\" \\ c", "a \"b\" \\ c"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"a\nb", "\"a\\nb\""},
        {"say \"hi\"\r\n", "\"say \\\"hi\\\"\\r\\n\""},
        {"tab\there\\", "\"tab\\there\\\\\""},
        {std::string("nul\0bell\a del\x7f esc\x1b", 19), "\"nul\\u0000bell\\u0007 del\\u007f esc\\u001b\""},
    };
    for (const Case& c : cases) {
        std::string shown = Printable(c.text);
        EXPECT_EQ(shown, c.shown);
        // The quoted form is a JSON string of exactly the original text.
        if (shown != c.text) {
            EXPECT_EQ(nlohmann::json::parse(shown).get<std::string>(), c.text);
        }
    }
}

}  // namespace
}  // namespace holdout::test
