// Every scene of the game's content boots and runs a few simulated seconds without a warning.
#include <gtest/gtest.h>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "platform/core/world.h"

namespace holdout::test {
namespace {

TEST(ContentScenes, EveryBuildSceneRunsWithoutWarnings) {
    RegisterAllTypes();
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(HOLDOUT_CONTENT_DIR, error);
    ASSERT_TRUE(content) << error;
    ASSERT_FALSE(content->scenes->SceneNames().empty());
    for (const std::string& scene : content->scenes->SceneNames()) {
        World world(7);
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, *content, "");
        ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
        for (int frame = 0; frame < 3 * 60; ++frame) world.Frame(1.0f / 60);
        for (const LogLine& line : world.GetLog().Lines()) {
            EXPECT_EQ(line.level, LogLevel::Info) << scene << ": " << line.text;
        }
    }
}

}  // namespace
}  // namespace holdout::test
