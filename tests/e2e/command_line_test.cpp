// The command's own options: its version, and where its content comes from.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>

#include "holdout_process.h"

namespace holdout::test {
namespace {

TEST(CommandLine, VersionIsTheProjectsAndExitsDone) {
    HoldoutRun run = RunHoldout({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(std::regex_match(run.out, std::regex("holdout [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
}

// The content folder: --content, else HOLDOUT_CONTENT, else the one beside the executable.
TEST(CommandLine, ContentFolderIsTheOptionThenTheVariableThenTheProgramsOwn) {
    TempDir dir;
    dir.Write("content/build.json", R"({"scenes": ["Demo"]})");
    dir.Write("content/scenes/Demo.json", R"({"objects": []})");
    const std::string demo = dir.Path() + "/content", missing = dir.Path() + "/missing";
    struct Case {
        const char* variable;  // null: unset
        std::vector<std::string> options;
        int status;
        std::string shown;  // the scene run, or a part of the refusal
    } cases[] = {
        {nullptr, {}, 0, "StartScene"},
        {demo.c_str(), {}, 0, "Demo"},
        {missing.c_str(), {}, 2, missing + "/build.json"},
        {missing.c_str(), {"--content", demo}, 0, "Demo"},
        {demo.c_str(), {"--content", missing}, 2, missing + "/build.json"},
    };
    for (const Case& c : cases) {
        if (c.variable) {
            setenv("HOLDOUT_CONTENT", c.variable, 1);
        } else {
            unsetenv("HOLDOUT_CONTENT");
        }
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"sim", "--seconds", "0.1", "--data-dir", dir.Path() + "/data"});
        HoldoutRun run = RunHoldout(args);
        unsetenv("HOLDOUT_CONTENT");
        ASSERT_EQ(run.status, c.status) << c.shown << "\n" << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.Json().value("scene", ""), c.shown);
        } else {
            EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        }
    }
}

}  // namespace
}  // namespace holdout::test
