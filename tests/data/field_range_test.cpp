// A configured number outside its field's range loads as it stands, with one warning line that
// names the file, the field, the value and the range; a number inside, or at either end, warns
// of nothing. The content check lists those lines as problems.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/content.h"
#include "temp_content.h"
#include "test_types.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAreArray;

struct Case {
    const char* label;
    const char* health;                 // the door template's Target
    const char* probe;                  // the scene's Probe fields
    std::vector<std::string> warnings;  // templates first, then the scene; a file's in key order
};

const std::string kProbe = "content/scenes/Arena.json: objects[0].components[0].";

const Case kCases[] = {
    {"inside and at either end", "100", R"("speed": 2.6, "counts": [0, 5])", {}},
    {"a template's number above its range",
     "150",
     R"("speed": 1)",
     {"content/templates/Door.json: components[0].health: 150 is outside 0\u2013100 health"}},
    {"a scene's number below its range",
     "40",
     R"("speed": -2.5)",
     {kProbe + "speed: -2.5 is outside 0\u20132.6 units/s"}},
    {"a list entry below its least", "40", R"("counts": [1, -3, 2])", {kProbe + "counts[1]: -3 is below 0 rounds"}},
    {"each number out of range",
     "-1",
     R"("speed": 9.5, "counts": [-1])",
     {"content/templates/Door.json: components[0].health: -1 is outside 0\u2013100 health",
      kProbe + "counts[0]: -1 is below 0 rounds", kProbe + "speed: 9.5 is outside 0\u20132.6 units/s"}},
};

TEST(FieldRanges, ANumberOutsideItsFieldsRangeLoadsWithAWarningNamingItsPlace) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        TempContent files;
        files.Write("build.json", R"({"scenes": ["Arena"]})");
        files.Write("templates/Door.json",
                    std::string(R"({"name": "Door", "components": [{"type": "Target", "health": )") + c.health + "}]}");
        files.Write("scenes/Arena.json",
                    std::string(R"({"objects": [{"name": "Gun", "components": [{"type": "Probe", )") + c.probe +
                        R"(}]}, {"name": "Door1", "template": "Door"}]})");
        const TypeRegistry types = TestTypes();
        std::string error;
        std::unique_ptr<Content> content = Content::Load(files.Dir(), types, error);
        ASSERT_NE(content, nullptr) << error;
        EXPECT_THAT(content->Warnings(), ElementsAreArray(c.warnings));
        // For a start that builds the scene first, and has not loaded the content before: the same.
        std::unique_ptr<Content> started = Content::Load(files.Dir(), types, error, {},
                                                         {[](const std::string&) { return false; }, "Arena"});
        ASSERT_NE(started, nullptr) << error;
        EXPECT_THAT(started->Warnings(), ElementsAreArray(c.warnings));

        World world;
        world.SetSceneSource(content.get());
        ASSERT_TRUE(world.LoadSceneNow("Arena"));
        EXPECT_EQ(world.Find("Door1")->GetComponent<Target>()->health, std::stof(c.health)) << "loaded as it stands";

        // A check lists the same lines as problems, and what it read still builds.
        std::unique_ptr<Content> checked;
        EXPECT_THAT(Content::Check(files.Dir(), types, {}, &checked), ElementsAreArray(c.warnings));
        World checkWorld;
        checkWorld.SetSceneSource(checked.get());
        EXPECT_TRUE(checkWorld.LoadSceneNow("Arena"));
    }
}

TEST(FieldRanges, AFloatFieldHoldsItsEndsAtItsOwnPrecision) {
    const FieldDescription& speed = *DescriptionOf<Probe>().FindField("speed");
    EXPECT_TRUE(speed.InRange(2.6f)) << "the float nearest 2.6 lies above the double 2.6";
    EXPECT_TRUE(speed.InRange(0));
    EXPECT_FALSE(speed.InRange(2.61));
    EXPECT_FALSE(speed.InRange(-0.001));
    EXPECT_EQ(speed.RangeText(), "0\u20132.6 units/s");
    EXPECT_EQ(DescriptionOf<Probe>().FindField("counts")->RangeText(), "at least 0 rounds");
    EXPECT_EQ(DescriptionOf<Probe>().FindField("_elapsed")->RangeText(), "s");
}

}  // namespace
}  // namespace holdout::test
