// Every scene of the game's content boots and runs a few simulated seconds without a warning.
#include <gtest/gtest.h>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "game/directors/level_script1.h"
#include "game/flow/mode_scene_script.h"
#include "platform/core/world.h"

namespace holdout::test {
namespace {

// Loads the real content and drives its scenes through World, reading back the log or the
// components. The content is declared before the worlds that are set up from it, so it is
// destroyed after them. The scene names come from the content, so a new scene is covered without a
// change here.
TEST(ContentScenes, EveryBuildSceneRunsWithoutWarnings) {
    RegisterAllTypes();
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(HOLDOUT_CONTENT_DIR, error);
    ASSERT_TRUE(content) << error;
    ASSERT_FALSE(content->scenes->SceneNames().empty());
    for (const std::string& scene : content->scenes->SceneNames()) {
        // A new world for each scene keeps one scene's log lines and objects out of the next one's
        // result.
        World world(7);
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, *content, "");
        ASSERT_TRUE(world.LoadSceneNow(scene)) << scene;
        // 180 frames of 1/60 second make three simulated seconds.
        for (int frame = 0; frame < 3 * 60; ++frame) world.Frame(1.0f / 60);
        for (const LogLine& line : world.GetLog().Lines()) {
            EXPECT_EQ(line.level, LogLevel::Info) << scene << ": " << line.text;
        }
    }
}

TEST(ContentScenes, TheLevelsButtonKnowsHowManyLevelsTheLevelArenaHolds) {
    RegisterAllTypes();
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(HOLDOUT_CONTENT_DIR, error);
    ASSERT_TRUE(content) << error;
    World world(7);
    world.GetLog().SetEcho(false);
    SetUpGameWorld(world, *content, "");
    ASSERT_TRUE(world.LoadSceneNow("ModeScene"));
    // Copied out before the next load, so the comparison does not rely on the menu scene's objects
    // still being there.
    const int levelCount = world.FindFirst<ModeSceneScript>()->levelCount;
    ASSERT_TRUE(world.LoadSceneNow("ArenaLevels"));
    const LevelScript1* director = world.FindFirst<LevelScript1>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(static_cast<int>(director->levelTemplate.size()), levelCount);
    EXPECT_GE(levelCount, 5);
}

}  // namespace
}  // namespace holdout::test
