#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"

namespace holdout::test {

// Draws a damage-style overlay every GUI pass, tinted by its alpha.
class Overlay : public Component {
public:
    static constexpr const char* kTypeName = "Overlay";
    std::string texture = "DamageTexture";
    float alpha = 0.5f;
    void OnGUI() override { GetWorld().Get<Gui>().DrawTexture(texture, Color{1, 1, 1, alpha}); }
};

TEST(Gui, KeepsTheFramesTintedFullScreenDrawsUntilTheNextFrame) {
    World world;
    Gui& gui = world.Add<Gui>();
    gui.SetScreenSize(1920, 1080);
    Overlay* overlay = world.CreateObject("FPSPlayer")->AddComponent<Overlay>();

    world.Frame(0.02f);
    ASSERT_EQ(gui.TextureDraws().size(), 1u);
    EXPECT_EQ(gui.TextureDraws()[0].texture, "DamageTexture");
    EXPECT_EQ(gui.TextureDraws()[0].rect, (ScreenRect{0, 0, 1920, 1080}));
    EXPECT_EQ(gui.TextureDraws()[0].tint, (Color{1, 1, 1, 0.5f}));

    overlay->alpha = 0;
    world.SetTimeScale(0);  // the GUI pass goes on while paused
    world.Frame(0.02f);
    ASSERT_EQ(gui.TextureDraws().size(), 1u);
    EXPECT_EQ(gui.TextureDraws()[0].tint.a, 0);

    overlay->texture.clear();  // a missing texture draws nothing
    world.Frame(0.02f);
    EXPECT_TRUE(gui.TextureDraws().empty());
}

TEST(Gui, DropsDrawsBeyondTheFrameBudgetWithOneWarning) {
    World world;
    world.GetLog().SetEcho(false);
    Gui& gui = world.Add<Gui>();
    for (size_t i = 0; i < Gui::kMaxDrawsPerFrame + 5; ++i) gui.DrawTexture({0, 0, 1, 1}, "t", {});
    EXPECT_EQ(gui.TextureDraws().size(), Gui::kMaxDrawsPerFrame);
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);
}

class Layout : public ::testing::Test {
protected:
    // A 200x100 panel in the bottom-right corner with a 50x20 element centred in it.
    void SetUp() override {
        panel = world.CreateObject("SettingsPanel");
        auto* p = panel->AddComponent<RectTransform>();
        p->anchorX = p->anchorY = p->pivotX = p->pivotY = 1;
        p->width = 200;
        p->height = 100;
        p->offsetX = -10;
        element = world.CreateObject("MusicSlider", panel);
        auto* e = element->AddComponent<RectTransform>();
        e->width = 50;
        e->height = 20;
        e->offsetY = 10;
    }
    World world;
    Object* panel = nullptr;
    Object* element = nullptr;
};

TEST_F(Layout, PlacesElementsByAnchorPivotAndOffsetWithinTheirParent) {
    EXPECT_EQ(LayoutRect(*panel, 1280, 720), (ScreenRect{1070, 620, 200, 100}));
    EXPECT_EQ(LayoutRect(*element, 1280, 720), (ScreenRect{1145, 670, 50, 20}));
}

TEST_F(Layout, ScalesWithTheScreenHeightAndFollowsTheScreenWidth) {
    EXPECT_EQ(LayoutRect(*element, 2560, 1440), (ScreenRect{2290, 1340, 100, 40}));
    // A wider screen: the right-anchored panel stays at the right edge, same size.
    EXPECT_EQ(LayoutRect(*panel, 1600, 720), (ScreenRect{1390, 620, 200, 100}));
    Object* plain = world.CreateObject("Group", panel);  // no own rectangle: the parent's
    EXPECT_EQ(LayoutRect(*plain, 1280, 720), LayoutRect(*panel, 1280, 720));
}

}  // namespace holdout::test
