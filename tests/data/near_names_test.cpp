#include <gtest/gtest.h>

#include "platform/data/near_names.h"

namespace holdout::data {
namespace {

TEST(DidYouMean, NamesTheNearestCandidateOnlyWhenItIsASlip) {
    const std::vector<std::string> fields{"aiSpeed", "aiHealth", "aiDamage", "aiScores", "onHit"};
    struct Case {
        const char* name;
        const char* hint;
    } cases[] = {
        {"aiSped", "; did you mean 'aiSpeed'?"},      // a letter dropped
        {"aispeed", "; did you mean 'aiSpeed'?"},     // the wrong case
        {"aiHaelth", "; did you mean 'aiHealth'?"},   // two letters swapped
        {"aiDamageX", "; did you mean 'aiDamage'?"},  // a letter added
        {"speed", ""},                                // another name altogether
        {"hp", ""},                                   // too short to guess from
        {"aiScores", "; did you mean 'aiScores'?"},   // the same (the caller only asks for unknowns)
    };
    for (const Case& c : cases) EXPECT_EQ(DidYouMean(c.name, fields), c.hint) << c.name;
    EXPECT_EQ(DidYouMean("aiSped", {}), "");
}

}  // namespace
}  // namespace holdout::data
