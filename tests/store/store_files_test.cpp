/*
 * Checks where RecordStore puts its data directory and how it creates one. ScopedEnvironment
 * overrides the two variables for a single table row, so the result doesn't depend on the machine
 * or on the row before.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/store/record_store.h"
#include "store/temp_folder.h"

namespace holdout::test {
namespace {

// Sets an environment variable for one scope, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string, since a later setenv or unsetenv may invalidate what getenv
        // returned. The optional tells a variable that was unset from one that was empty, so the
        // destructor can restore either.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsXdgDataHomeThenHome) {
    // An unset, empty or relative data home falls through to the home folder; with neither
    // variable set the answer is an empty string.
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data", "/home/p", "/data/holdout"},
        {nullptr, "/home/p", "/home/p/.local/share/holdout"},
        {"", "/home/p", "/home/p/.local/share/holdout"},
        {"relative/data", "/home/p", "/home/p/.local/share/holdout"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(RecordStore::DefaultDataDirectory(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST(DataDirectory, EnsureDirectoryCreatesParentsAndReportsAFileInTheWay) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    std::string error;
    const std::string nested = folder.File("a/b/holdout");
    EXPECT_TRUE(RecordStore::EnsureDirectory(nested, error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A directory that already exists counts as success.
    EXPECT_TRUE(RecordStore::EnsureDirectory(nested, error)) << error;

    std::ofstream(folder.File("file")) << "x";
    EXPECT_FALSE(RecordStore::EnsureDirectory(folder.File("file/holdout"), error));
    EXPECT_NE(error.find(folder.File("file/holdout")), std::string::npos) << error;
}

}  // namespace
}  // namespace holdout::test
