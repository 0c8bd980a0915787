// What software GL has to draw stays within a frame's budget: every scene's look at the start,
// and each enemy and crate that a director places, one draw per renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/directors/level_script.h"
#include "game_content_once.h"
#include "platform/view/renderer.h"

namespace holdout::test {
namespace {

constexpr size_t kSceneDraws = 450;  // a scene's renderers when it starts
constexpr size_t kPlacedDraws = 30;  // one enemy or crate: there may be a dozen at once

size_t Draws(const Object& o) {
    size_t n = o.GetComponents<Renderer>().size();
    for (const Object* child : o.Children()) n += Draws(*child);
    return n;
}

TEST(ContentBudget, EveryScenesLookAndEveryPlacedEnemyAndCrateStayWithinTheirDraws) {
    for (const std::string& scene : Game().scenes->SceneNames()) {
        SCOPED_TRACE(scene);
        World world(3);
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, Game(), "");
        ASSERT_TRUE(world.LoadSceneNow(scene));
        EXPECT_LE(world.FindAll<Renderer>().size(), kSceneDraws);
    }
    World world(3);
    world.GetLog().SetEcho(false);
    SetUpGameWorld(world, Game(), "");
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    const LevelScript* director = world.FindFirst<LevelScript>();
    ASSERT_NE(director, nullptr);
    std::vector<TemplateRef> placed = director->ammoList;
    for (const auto* list : {&director->ai1, &director->ai2, &director->ai3}) {
        for (const WeightedTemplate& enemy : *list) placed.push_back(enemy.source);
    }
    ASSERT_GE(placed.size(), 14u);
    for (const TemplateRef& t : placed) {
        Object* o = world.Instantiate(t, {0, 50, 0}, Quat::Identity());
        ASSERT_NE(o, nullptr);
        EXPECT_LE(Draws(*o), kPlacedDraws) << o->name;
        EXPECT_GT(Draws(*o), 0u) << o->name;
    }
}

}  // namespace
}  // namespace holdout::test
