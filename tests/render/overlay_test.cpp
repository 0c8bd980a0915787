/*
 * Draws small scenes of GUI elements through the real renderer and judges the result by reading
 * pixels back from the frame. A test places elements in canvas units, has their rects laid out in
 * frame pixels, draws a frame and then probes single pixels, counts those unlike the sky or
 * compares averages. Most checks compare two frames of one scene, before and after a change, so
 * the frame must be drawn again after each change. Two small components at work here draw from
 * OnGUI instead of being laid out as elements.
 */
#include <gtest/gtest.h>
#include <SDL.h>

#include <string>

#include "pixels.h"
#include "platform/ui/button.h"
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
    // Black at alpha 0.5 leaves half of what lies beneath: 0 * 0.5 + sky * 0.5. The brightness
    // test relies on this default.
    Color tint{0, 0, 0, 0.5f};
    void OnGUI() override { GetWorld().Get<Gui>().DrawTexture(texture, tint); }
};

class OverlayTest : public RenderedWorld {
protected:
    void SetUp() override {
        RenderedWorld::SetUp();
        // The pixel counts compare against a single sky colour, so the background has to be
        // uniform.
        UsePlainSky();
    }

    // In reference pixels of the 1280x720 canvas, placed by its centre.
    Object* Element(const char* name, float centreX, float centreY, float width, float height) {
        Object* object = world.CreateObject(name);
        auto* rect = object->AddComponent<RectTransform>();
        // Anchors are fractions of the canvas: a centre at 200, 200 becomes 200 / 1280 = 0.156
        // across and 200 / 720 = 0.278 down.
        rect->anchorX = centreX / RectTransform::kReferenceWidth;
        rect->anchorY = centreY / RectTransform::kReferenceHeight;
        rect->width = width;
        rect->height = height;
        return object;
    }
    ScreenRect RectOf(const Object& object) const { return LayoutRect(object, kWidth, kHeight); }
    // The left mouse button at a window pixel, as SDL hands it over; the mouse is not taken.
    void Mouse(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
        // negative number on error. PollEvents then hands the queue on, so the next frame drawn
        // already shows the press or release.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        window->PollEvents();
    }
};

// Columns of the rect's band from top to bottom that hold no pixel unlike the background,
// between the first and the last that do.
int BlankColumnsWithin(const PixelImage& frame, ScreenRect band, Color background) {
    std::vector<bool> inked;
    for (int x = static_cast<int>(band.x); x < static_cast<int>(band.x + band.width); ++x) {
        // One flag per pixel column, set when any pixel in that one-pixel-wide strip differs from
        // the background.
        inked.push_back(CountUnlike(frame, {static_cast<float>(x), band.y, 1, band.height}, background) > 0);
    }
    auto first = std::find(inked.begin(), inked.end(), true);
    auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    // The base of the reverse search is one past the last inked column. For blank, ink, blank,
    // ink, blank the range runs from index 1 up to 4 and holds one gap; the outer margins do not
    // count. With no ink at all first is the end and last the beginning, so the answer is 0.
    return first < last ? static_cast<int>(std::count(first, last, false)) : 0;
}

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
    // The component stays in the world but is disabled, which gives the untinted brightness to
    // divide by.
    tint->SetEnabled(false);
    double clear = MeanBrightness(DrawFrame());
    tint->SetEnabled(true);
    double tinted = MeanBrightness(DrawFrame());
    EXPECT_NEAR(tinted / clear, 0.5, 0.05) << "half-transparent black halves the brightness";

    // A name the renderer does not know still shows its tint, and is reported once.
    world.GetLog().SetEcho(false);
    // Two frames are drawn with the unknown name, yet the log may hold just one warning, so a
    // report on every frame would fail. Echo is off because the warning is expected.
    tint->texture = "NoSuchTexture";
    EXPECT_NEAR(MeanBrightness(DrawFrame()) / clear, 0.5, 0.05);
    DrawFrame();
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);

    // The blood texture is clear in the middle and red towards the edges.
    tint->texture = "blood";
    // Opaque white leaves the texture's own colours and transparency unchanged, so the pixels
    // below show the texture itself.
    tint->tint = {1, 1, 1, 1};
    PixelImage blood = DrawFrame();
    EXPECT_TRUE(Near(blood.At(kWidth / 2, kHeight / 2), renderer->Look().skyColor, 8));
    EXPECT_EQ(DominantChannel(blood.At(1, 1)), 0);
}

TEST_F(OverlayTest, ButtonsAreRoundedShadedFacesThatSinkAndDarkenWhilePressed) {
    Color sky = renderer->Look().skyColor;
    Object* start = Element("StartButton", 640, 360, 640, 320);
    start->AddComponent<Image>()->color = {0.2f, 0.3f, 0.9f, 1};
    start->AddComponent<Button>();
    const ScreenRect r = RectOf(*start);
    const int cx = static_cast<int>(r.x + r.width / 2), cy = static_cast<int>(r.y + r.height / 2);
    // One pixel inside the top edge: covered by the face at rest and showing sky once the face has
    // moved down, which makes this row the probe for sinking.
    const int top = static_cast<int>(r.y) + 1;

    PixelImage rest = DrawFrame();
    EXPECT_TRUE(Near(rest.At(static_cast<int>(r.x), static_cast<int>(r.y)), sky, 8)) << "a rounded corner";
    EXPECT_EQ(DominantChannel(rest.At(cx, cy)), 2) << "the face in the button's colour";
    EXPECT_FALSE(Near(rest.At(cx, top), sky, 8)) << "the face reaches the top of the rect";
    EXPECT_GT(rest.At(cx, top + 4).b, rest.At(cx, static_cast<int>(r.y + r.height) - 4).b) << "lighter at the top";

    Mouse(true, cx, cy);
    PixelImage pressed = DrawFrame();
    EXPECT_TRUE(Near(pressed.At(cx, top), sky, 8)) << "the face has sunk";
    EXPECT_LT(pressed.At(cx, cy).b, rest.At(cx, cy).b * 0.9f) << "and darkened";

    Mouse(false, cx, cy);
    PixelImage released = DrawFrame();
    EXPECT_FALSE(Near(released.At(cx, top), sky, 8)) << "back up when let go";
}

TEST_F(OverlayTest, APanelMayHaveRoundedCorners) {
    Color sky = renderer->Look().skyColor;
    Object* panel = Element("PauseButtons", 640, 360, 400, 400);
    auto* image = panel->AddComponent<Image>();
    image->color = {0.9f, 0.1f, 0.1f, 1};
    // The probe sits just inside the corner. An arc of radius 40 passes 40 * (1.414 - 1), about
    // 16.6, from the corner along the diagonal, so rounding uncovers this point.
    const ScreenRect r = RectOf(*panel);
    const int x = static_cast<int>(r.x) + 1, y = static_cast<int>(r.y) + 1;
    EXPECT_EQ(DominantChannel(DrawFrame().At(x, y)), 0) << "square by default";
    image->cornerRadius = 40;
    PixelImage rounded = DrawFrame();
    EXPECT_TRUE(Near(rounded.At(x, y), sky, 8));
    EXPECT_EQ(DominantChannel(rounded.At(static_cast<int>(r.x + r.width / 2), y)), 0) << "straight along the edge";
}

TEST_F(OverlayTest, ATitleSetsItsLettersCloseSoTheWordReadsAsOneAndShadesThemDownwards) {
    Color sky = renderer->Look().skyColor;
    Object* logo = Element("TitleText", 640, 360, 1280, 200);
    auto* text = logo->AddComponent<Text>();
    text->text = "HOLDOUT";
    text->fontSize = 150;
    text->alignment = "center";
    text->color = {1, 0.78f, 0.22f, 1};
    const ScreenRect r = RectOf(*logo);
    EXPECT_GT(BlankColumnsWithin(DrawFrame(), r, sky), 0) << "the plain font leaves gaps between letters";

    text->style = "title";
    PixelImage title = DrawFrame();
    EXPECT_EQ(BlankColumnsWithin(title, r, sky), 0) << "one word, its letters joined by their outline";
    // The letters' fill, lighter in their upper part than in their lower one.
    auto meanGreen = [&](float from, float to) {
        // Averages green over the pixels between two fractions of the rect's height. The test on
        // red and on the sky keeps the bright fill and drops background and dark pixels; a strip
        // with none left gives 0.
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(r.y + r.height * from); y < static_cast<int>(r.y + r.height * to); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                Pixel p = title.At(x, y);
                if (p.r > 150 && !Near(p, sky, 8)) {
                    sum += p.g;
                    ++n;
                }
            }
        }
        return n ? sum / n : 0.0;
    };
    const float glyphTop = 0.5f - 0.1875f, glyphBottom = 0.5f + 0.1875f;  // 150 of the 200
    // The strips compared run from 0.3125 to 0.4325 and from 0.5675 to 0.6875 of the rect's
    // height, and the upper one must lead by more than 20 levels of green.
    EXPECT_GT(meanGreen(glyphTop, glyphTop + 0.12f), meanGreen(glyphBottom - 0.12f, glyphBottom) + 20);
}

// A card drawn in the GUI pass, as the ad client's is: a panel with a label on it.
class GuiCard : public Component {
public:
    static constexpr const char* kTypeName = "GuiCard";
    ScreenRect rect;
    void OnGUI() override {
        Gui& gui = GetWorld().Get<Gui>();
        // The panel has to be drawn before the label, or its fill would cover the letters.
        gui.DrawPanel({rect, {0.1f, 0.1f, 0.9f, 1}, 6, {1, 1, 1, 1}, 2});
        gui.DrawLabel({rect, "AD", rect.height * 0.8f, {1, 1, 1, 1}, TextAlignment::Center});
    }
};

TEST_F(OverlayTest, DrawsTheGuiPassPanelsWithTheirLabelsOverThem) {
    auto* card = world.CreateObject("Card")->AddComponent<GuiCard>();
    // The card spans 60 pixels either side of the middle and the rows from 40 to 8 above the
    // bottom edge. The fill is probed 10 pixels in from its left side, clear of the centred
    // letters.
    card->rect = {kWidth / 2.0f - 60, kHeight - 40.0f, 120, 32};
    PixelImage frame = DrawFrame();
    EXPECT_EQ(DominantChannel(frame.At(kWidth / 2 - 50, kHeight - 24)), 2) << "the panel's fill";
    int white = 0;
    // A window of 40 by 24 pixels around the card's centre, inside its border, so the white found
    // there comes from the letters.
    for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
        for (int y = kHeight - 36; y < kHeight - 12; ++y) white += Near(frame.At(x, y), {1, 1, 1, 1}, 40) ? 1 : 0;
    }
    EXPECT_GT(white, 20) << "the label's glyphs over the panel";
    Color sky = renderer->Look().skyColor;
    // The region ends 4 pixels above the card's top edge, which leaves room for soft edges.
    EXPECT_EQ(CountUnlike(frame, {0, 0, kWidth, kHeight - 44.0f}, sky), 0) << "nothing outside the card";

    // What OnGUI draws lasts for one frame, so a disabled card must vanish without any clearing
    // call.
    card->SetEnabled(false);
    EXPECT_EQ(CountUnlike(DrawFrame(), {0, 0, kWidth, kHeight}, sky), 0) << "the next frame's pass drew nothing";
}

}  // namespace holdout::test
