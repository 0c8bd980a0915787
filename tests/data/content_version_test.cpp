/*
 * Checks that the content version, a string of 16 characters, depends on the names and bytes of
 * the files the game loads and on nothing else put in the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/temp_content.h"
#include "platform/data/content_version.h"

namespace holdout::test {

TEST(ContentVersion, ChangesWithWhatTheGameLoadsAndOnlyWithThat) {
    TempContent content;
    content.Write("build.json", R"({"scenes": ["A"]})");
    content.Write("scenes/A.json", R"({"objects": [{"name": "Door"}]})");
    // TempContent makes only the scenes and templates folders, and a write into a folder that does
    // not exist would silently do nothing.
    std::filesystem::create_directories(content.Dir() + "/clips");
    auto version = [&] { return data::ContentVersion(content.Dir()); };

    const std::string first = version();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(version(), first);
    content.Write("README.md", "notes");
    EXPECT_EQ(version(), first);  // not loaded

    // Holding each version met so far also catches a change that falls back to an earlier one.
    std::set<std::string> seen{first};
    content.Write("scenes/A.json", R"({"objects": [{"name": "Dooor"}]})");
    EXPECT_TRUE(seen.insert(version()).second);
    content.Write("clips/Open.json", R"({})");
    EXPECT_TRUE(seen.insert(version()).second);
    std::filesystem::rename(content.Dir() + "/clips/Open.json", content.Dir() + "/clips/Shut.json");
    EXPECT_TRUE(seen.insert(version()).second);  // same bytes, another name
    content.Remove("clips/Shut.json");
    content.Write("scenes/A.json", R"({"objects": [{"name": "Door"}]})");
    EXPECT_EQ(version(), first);
}

}  // namespace holdout::test
