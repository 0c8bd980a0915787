// `holdout describe`: the component types as text or JSON, one named or all; an unknown name is
// refused with the near one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "holdout_process.h"

namespace holdout::test {
namespace {

// Asks for one component type as text and as JSON, then for all of them, and checks a few known
// entries rather than the full output, so new types and fields do not break it. The refusals are
// checked by exit status, and the misspelled name by its exact message too.
TEST(DescribeCommand, OneTypeAsTextOrJsonAndEveryTypeByDefault) {
    HoldoutRun text = RunHoldout({"describe", "AIController"});
    EXPECT_EQ(text.status, 0) << text.err;
    // Spaces between columns may vary, but the order and the values may not.
    EXPECT_THAT(text.out, ::testing::ContainsRegex("\n  aiSpeed +float +configured +0.5–10 units/s +2.5\n"));

    HoldoutRun json = RunHoldout({"describe", "AIController", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    nlohmann::json parsed = json.Json();
    ASSERT_TRUE(parsed.is_object()) << json.out;
    // Naming a type leaves just that one in the object.
    EXPECT_EQ(parsed.size(), 1u);
    EXPECT_TRUE(parsed["AIController"]["fields"].is_array());

    HoldoutRun all = RunHoldout({"describe", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_TRUE(all.Json().contains("LevelScript"));
    EXPECT_TRUE(all.Json().contains("SceneLoader"));
}

TEST(DescribeCommand, AnUnknownTypeIsRefusedWithTheNearName) {
    // Differs from the real name only in the case of one letter, so names are matched by case.
    HoldoutRun run = RunHoldout({"describe", "AiController"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "holdout: describe: unknown component type 'AiController'; did you mean 'AIController'? "
              "(holdout describe lists them all)\n");
    // Markdown goes neither with JSON nor, in the next line, with a single type.
    EXPECT_EQ(RunHoldout({"describe", "--json", "--markdown"}).status, 2);
    EXPECT_EQ(RunHoldout({"describe", "AIController", "--markdown"}).status, 2);
}

}  // namespace
}  // namespace holdout::test
