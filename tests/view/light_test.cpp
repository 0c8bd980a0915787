/*
 * Checks when a light counts as shining, given its own settings, its object's active state and a
 * renderer beside it, and how graphics levels convert to and from names and numbers. The light
 * cases are rows of a table, while the level checks loop over valid and invalid values.
 */
#include "platform/view/light.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/view/graphics.h"
#include "platform/view/renderer.h"

namespace holdout {
namespace {

TEST(Light, ShinesWhileLiveAndOnlyWithAShownRendererWhenItFollowsThem) {
    struct Case {
        const char* what;
        bool active, enabled, withRenderers, hasRenderer, rendererShown;
        float intensity, range;
        bool shining;
    };
    const Case cases[] = {
        {"plain", true, true, false, false, false, 1, 10, true},
        {"object inactive", false, true, false, false, false, 1, 10, false},
        {"light disabled", true, false, false, false, false, 1, 10, false},
        {"no intensity", true, true, false, false, false, 0, 10, false},
        {"no range", true, true, false, false, false, 1, 0, false},
        {"a flash shown", true, true, true, true, true, 1, 10, true},
        {"a flash hidden", true, true, true, true, false, 1, 10, false},
        {"following no renderer", true, true, true, false, false, 1, 10, false},
        {"ignoring a hidden renderer", true, true, false, true, false, 1, 10, true},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps one row's light and renderer out of the next.
        World world;
        Object* object = world.CreateObject("Flash");
        auto* light = object->AddComponent<Light>();
        light->withRenderers = c.withRenderers;
        light->intensity = c.intensity;
        light->range = c.range;
        light->SetEnabled(c.enabled);
        // The renderer sits on the light's own object. Hidden, it darkens a light that follows
        // renderers but leaves one that ignores them shining, as the last row shows.
        if (c.hasRenderer) object->AddComponent<Renderer>()->SetEnabled(c.rendererShown);
        object->SetActive(c.active);
        EXPECT_EQ(light->Shining(), c.shining) << c.what;
    }
}

TEST(GraphicsLevels, NamesAndNumbersRoundTripAndOthersReadAsNone) {
    for (GraphicsLevel level : {GraphicsLevel::Low, GraphicsLevel::Medium, GraphicsLevel::High}) {
        EXPECT_EQ(GraphicsLevelNamed(GraphicsLevelName(level)), level);
        EXPECT_EQ(GraphicsLevelNumbered(static_cast<int>(level)), level);
    }
    EXPECT_EQ(GraphicsLevelName(GraphicsLevel::Medium), "medium");
    // Names match by exact case: "Low" is refused although the level exists, since names are lower
    // case like "medium".
    for (const char* name : {"", "Low", "ultra"}) EXPECT_FALSE(GraphicsLevelNamed(name)) << name;
    for (int number : {-1, 3, 100}) EXPECT_FALSE(GraphicsLevelNumbered(number)) << number;
}

}  // namespace
}  // namespace holdout
