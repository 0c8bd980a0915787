#include <gtest/gtest.h>

#include <string>

#include "pixels.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace holdout::test {

// A damage-style tint over the whole screen, drawn in every GUI pass.
class ScreenTint : public Component {
public:
    static constexpr const char* kTypeName = "ScreenTint";
    std::string texture = "white";
    Color tint{0, 0, 0, 0.5f};
    void OnGUI() override { GetWorld().Get<Gui>().DrawTexture(texture, tint); }
};

class OverlayTest : public RenderedWorld {
protected:
    void SetUp() override {
        RenderedWorld::SetUp();
        UsePlainSky();
    }

    // In reference pixels of the 1280x720 canvas, placed by its centre.
    Object* Element(const char* name, float centreX, float centreY, float width, float height) {
        Object* object = world.CreateObject(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorX = centreX / RectTransform::kReferenceWidth;
        rect->anchorY = centreY / RectTransform::kReferenceHeight;
        rect->width = width;
        rect->height = height;
        return object;
    }
    ScreenRect RectOf(const Object& object) const { return LayoutRect(object, kWidth, kHeight); }
};

TEST_F(OverlayTest, DrawsActiveImagesAndLabelsInTheirRects) {
    Color sky = renderer->Look().skyColor;
    Object* panel = Element("Panel", 200, 200, 200, 200);
    panel->AddComponent<Image>()->color = {0.9f, 0.1f, 0.1f, 1};
    Object* hidden = Element("Hidden", 1000, 200, 200, 200);
    hidden->AddComponent<Image>()->color = {0.1f, 0.9f, 0.1f, 1};
    hidden->SetActive(false);
    Object* label = Element("ScoresText", 640, 500, 800, 120);
    auto* text = label->AddComponent<Text>();
    text->text = "SCORE 120";
    text->fontSize = 80;
    text->alignment = "center";

    PixelImage frame = DrawFrame();
    ScreenRect panelRect = RectOf(*panel);
    EXPECT_EQ(DominantChannel(frame.At(static_cast<int>(panelRect.x + panelRect.width / 2),
                                       static_cast<int>(panelRect.y + panelRect.height / 2))),
              0);
    EXPECT_EQ(CountUnlike(frame, RectOf(*hidden), sky), 0) << "an inactive image draws nothing";
    ScreenRect labelRect = RectOf(*label);
    EXPECT_GT(CountUnlike(frame, labelRect, sky), 40) << "the label's glyphs";
    EXPECT_EQ(CountUnlike(frame, {0, labelRect.y + labelRect.height + 2, kWidth, kHeight}, sky), 0)
        << "nothing below the label";

    text->text.clear();
    frame = DrawFrame();
    EXPECT_EQ(CountUnlike(frame, labelRect, sky), 0) << "an empty label draws nothing";
}

TEST_F(OverlayTest, TintedScreenTexturesDarkenTheFrame) {
    auto* tint = world.CreateObject("FPSPlayer")->AddComponent<ScreenTint>();
    tint->SetEnabled(false);
    double clear = MeanBrightness(DrawFrame());
    tint->SetEnabled(true);
    double tinted = MeanBrightness(DrawFrame());
    EXPECT_NEAR(tinted / clear, 0.5, 0.05) << "half-transparent black halves the brightness";

    // A name the renderer does not know still shows its tint, and is reported once.
    world.GetLog().SetEcho(false);
    tint->texture = "NoSuchTexture";
    EXPECT_NEAR(MeanBrightness(DrawFrame()) / clear, 0.5, 0.05);
    DrawFrame();
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);

    // The blood texture is clear in the middle and red towards the edges.
    tint->texture = "blood";
    tint->tint = {1, 1, 1, 1};
    PixelImage blood = DrawFrame();
    EXPECT_TRUE(Near(blood.At(kWidth / 2, kHeight / 2), renderer->Look().skyColor, 8));
    EXPECT_EQ(DominantChannel(blood.At(1, 1)), 0);
}

// A card drawn in the GUI pass, as the ad client's is: a panel with a label on it.
class GuiCard : public Component {
public:
    static constexpr const char* kTypeName = "GuiCard";
    ScreenRect rect;
    void OnGUI() override {
        Gui& gui = GetWorld().Get<Gui>();
        gui.DrawPanel({rect, {0.1f, 0.1f, 0.9f, 1}, 6, {1, 1, 1, 1}, 2});
        gui.DrawLabel({rect, "AD", rect.height * 0.8f, {1, 1, 1, 1}, TextAlignment::Center});
    }
};

TEST_F(OverlayTest, DrawsTheGuiPassPanelsWithTheirLabelsOverThem) {
    auto* card = world.CreateObject("Card")->AddComponent<GuiCard>();
    card->rect = {kWidth / 2.0f - 60, kHeight - 40.0f, 120, 32};
    PixelImage frame = DrawFrame();
    EXPECT_EQ(DominantChannel(frame.At(kWidth / 2 - 50, kHeight - 24)), 2) << "the panel's fill";
    int white = 0;
    for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
        for (int y = kHeight - 36; y < kHeight - 12; ++y) white += Near(frame.At(x, y), {1, 1, 1, 1}, 40) ? 1 : 0;
    }
    EXPECT_GT(white, 20) << "the label's glyphs over the panel";
    Color sky = renderer->Look().skyColor;
    EXPECT_EQ(CountUnlike(frame, {0, 0, kWidth, kHeight - 44.0f}, sky), 0) << "nothing outside the card";

    card->SetEnabled(false);
    EXPECT_EQ(CountUnlike(DrawFrame(), {0, 0, kWidth, kHeight}, sky), 0) << "the next frame's pass drew nothing";
}

}  // namespace holdout::test
