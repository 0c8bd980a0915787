// The reference authors read: what `holdout describe` prints of a type, and content/REFERENCE.md,
// which must be the program's own output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/report/type_reference.h"
#include "app/type_registration.h"

namespace holdout::test {
namespace {

TEST(TypeReference, AFieldShowsItsKindRoleUnitRangeAndDefault) {
    // Each test registers the types itself so that it can run alone; when they share a process the
    // call is repeated and has to bear it.
    RegisterAllTypes();
    const nlohmann::json controller = TypeReferenceJson(Types(), {"AIController"})["AIController"];
    // Stays null if no field has the name, and the comparison then fails.
    nlohmann::json speed;
    for (const nlohmann::json& field : controller["fields"]) {
        if (field["name"] == "aiSpeed") speed = field;
    }
    // Compares the whole object, so a key too many fails as surely as one missing; the order of
    // keys does not matter.
    EXPECT_EQ(speed, nlohmann::json::parse(R"({"name": "aiSpeed", "kind": "float", "role": "configured",
        "unit": "units/s", "min": 0.5, "max": 10.0, "default": 2.5})"));
    EXPECT_THAT(controller["operations"], ::testing::Contains("AAttack"));
    EXPECT_THAT(controller["routines"], ::testing::Contains("StartDestroy"));

    const std::string text = TypeReferenceText(Types(), {"AIController"});
    EXPECT_THAT(text, ::testing::StartsWith("AIController\n"));
    // The widths of the columns are left free, but the line breaks at both ends demand that the
    // field has a line to itself.
    EXPECT_THAT(text, ::testing::ContainsRegex("\n  aiSpeed +float +configured +0.5–10 units/s +2.5\n"));
}

TEST(TypeReference, NamingFieldsAndPointsSayWhatTheyNameOrAreFor) {
    RegisterAllTypes();
    const nlohmann::json reference = TypeReferenceJson(Types(), {"AISounds", "LevelScript"});
    auto field = [&](const char* type, const char* name) {
        for (const nlohmann::json& f : reference[type]["fields"]) {
            if (f["name"] == name) return f;
        }
        // A field that is not found gives null, whose "names" is null as well, so the check fails
        // instead of reading something undefined.
        return nlohmann::json();
    };
    EXPECT_EQ(field("AISounds", "moveSound")["names"], "sound");
    EXPECT_EQ(field("LevelScript", "spawnPoints")["names"], "spawn points");
    EXPECT_EQ(field("LevelScript", "ammoSpawnPoints")["names"], "supply points");
    EXPECT_EQ(field("LevelScript", "ai1")["kind"], "weighted template list");
    EXPECT_EQ(field("LevelScript", "ammoAreaMaxX")["default"], 179);
}

TEST(TypeReference, TheReferenceFileIsTheProgramsOwnOutput) {
    RegisterAllTypes();
    std::ifstream file(std::string(HOLDOUT_SOURCE_DIR) + "/content/REFERENCE.md");
    std::stringstream stored;
    stored << file.rdbuf();
    // Compares inside EXPECT_TRUE so that a mismatch prints the hint and not both whole texts. A
    // file that cannot be opened reads as empty and fails the same way.
    EXPECT_TRUE(stored.str() == TypeReferenceMarkdown(Types()))
        << "content/REFERENCE.md is out of date: run build/app/holdout describe --markdown > content/REFERENCE.md";
}

}  // namespace
}  // namespace holdout::test
