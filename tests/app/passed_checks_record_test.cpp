// The note of passed start-up scene checks in the cache folder: a pass is read back only for
// the same content and program, anything else runs the checks again, and no failure is noted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "app/checks/passed_checks_record.h"
#include "app/game_content.h"
#include "app/type_registration.h"
#include "content_copy.h"

namespace holdout::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

TEST(PassedChecksRecord, APassIsReadBackOnlyUnderItsOwnStamp) {
    TempDir dir;
    const PassedChecksRecord noted{dir.Path() + "/cache/start-up-checks.txt", "content-1\nbuild-1\n"};
    std::string problem;
    EXPECT_FALSE(noted.Passed(problem)) << "nothing noted yet";
    EXPECT_THAT(problem, IsEmpty());
    ASSERT_THAT(noted.NotePassed(), IsEmpty());
    EXPECT_TRUE(noted.Passed(problem));
    EXPECT_THAT(problem, IsEmpty());

    for (const char* stamp : {"content-2\nbuild-1\n", "content-1\nbuild-2\n", "content-1\n", ""}) {
        SCOPED_TRACE(stamp);
        EXPECT_FALSE(PassedChecksRecord({noted.file, stamp}).Passed(problem));
        EXPECT_EQ(problem, "noted for other content or another program");
    }
    for (const char* damage : {"", "holdout start-up scene",
                               "\x7f"
                               "ELF garbage"}) {
        SCOPED_TRACE(damage);
        std::ofstream(noted.file, std::ios::binary | std::ios::trunc) << damage;
        EXPECT_FALSE(noted.Passed(problem));
        EXPECT_EQ(problem, "not a note of passed checks");
    }
    EXPECT_FALSE(PassedChecksRecord({dir.Path() + "/cache", noted.stamp}).Passed(problem)) << "a folder";
    EXPECT_THAT(problem, StartsWith("cannot be read"));

    const PassedChecksRecord none;
    EXPECT_THAT(none.NotePassed(), IsEmpty()) << "no folder: nothing noted";
    EXPECT_FALSE(none.Passed(problem));
    const PassedChecksRecord underAFile{dir.Write("plain", "x") + "/start-up-checks.txt", noted.stamp};
    EXPECT_THAT(underAFile.NotePassed(), Not(IsEmpty()));
}

TEST(PassedChecksRecord, LoadingSkipsChecksThatPassedAndRunsThemAgainAfterAnyChange) {
    RegisterAllTypes();
    ContentCopy copy;
    TempDir cache;
    std::string error;
    auto load = [&] {
        error.clear();
        return LoadGameContent(copy.Dir(), error, cache.Path());
    };
    std::unique_ptr<GameContent> first = load();
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(first->checkedBefore);
    EXPECT_THAT(first->cacheProblem, IsEmpty());
    std::unique_ptr<GameContent> again = load();
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->checkedBefore);
    EXPECT_FALSE(LoadGameContent(copy.Dir(), error)->checkedBefore) << "no cache folder: checked";

    // A damaged note costs a check and one line, and is written again.
    const std::string note = PassedChecksRecord::For(cache.Path(), again->scenes->Version()).file;
    std::ofstream(note, std::ios::trunc) << "damaged";
    std::unique_ptr<GameContent> damaged = load();
    ASSERT_TRUE(damaged) << error;
    EXPECT_FALSE(damaged->checkedBefore);
    EXPECT_EQ(damaged->cacheProblem, note + ": not a note of passed checks, so they run again");
    EXPECT_TRUE(load()->checkedBefore);

    // A number outside its field's range loads with a warning: such content is loaded in full
    // and checked at every start, so that the warning is told each time.
    copy.EditScene("Arena", [](nlohmann::json& scene) {
        for (nlohmann::json& component : SceneObject(scene, "MatchStatus")["children"][0]["components"]) {
            if (component["type"] == "Text") component["fontSize"] = 0;
        }
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::unique_ptr<GameContent> warned = load();
        ASSERT_TRUE(warned) << error;
        EXPECT_FALSE(warned->checkedBefore);
        EXPECT_THAT(warned->scenes->Warnings(), ::testing::ElementsAre(HasSubstr("fontSize")));
    }

    // A crate area off the terrain: the changed content is checked, and its failure never noted.
    copy.EditScene("Arena", [](nlohmann::json& scene) {
        for (nlohmann::json& component : SceneObject(scene, "Director")["components"]) {
            if (component["type"] != "LevelScript") continue;
            component["ammoAreaMinX"] = 2000;
            component["ammoAreaMaxX"] = 2030;
        }
    });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        EXPECT_FALSE(load());
        EXPECT_THAT(error, HasSubstr("content/scenes/Arena.json: Director.LevelScript: the crate area x 2000-2030"));
    }
}

}  // namespace
}  // namespace holdout::test
