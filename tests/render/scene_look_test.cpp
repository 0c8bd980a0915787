// The light of the 3D view, read back from offscreen frames: the sky's gradient and sun, sun
// shadows, point lights and materials, at the graphics levels that draw them, and the low
// level against the others.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "pixels.h"
#include "platform/view/graphics.h"
#include "platform/view/light.h"
#include "platform/view/projection.h"
#include "platform/view/renderer.h"
#include "render_fixture.h"

namespace holdout::test {

namespace {

int Brightness(Pixel p) { return p.r + p.g + p.b; }

// How much neighbouring pixels of the rect differ, on average, in brightness (0-765): near 0
// for flat colour, a few levels or more for a texture.
double Detail(const PixelImage& image, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x + 1 < x1; ++x) {
            sum += std::abs(Brightness(image.At(x, y)) - Brightness(image.At(x + 1, y)));
            ++count;
        }
    }
    return count ? sum / count : 0;
}

}  // namespace

class SceneLookTest : public RenderedWorld {
protected:
    Renderer* Add(const char* shape, Vec3 position, Vec3 size, Color color, const char* material = "") {
        Object* object = world.CreateObject(shape);
        object->SetLocalPosition(position);
        auto* renderer = object->AddComponent<Renderer>();
        renderer->shape = shape;
        renderer->size = size;
        renderer->color = color;
        renderer->material = material;
        return renderer;
    }
    void LookFrom(Vec3 eye, Vec3 at) {
        camera->GetObject().SetLocalPosition(eye);
        camera->GetObject().SetLocalRotation(Quat::LookRotation(at - eye));
    }
    // What the frame shows at a world point.
    Pixel At(const PixelImage& frame, Vec3 world) const {
        std::optional<ViewPoint> seen = WorldToView(*camera, world);
        EXPECT_TRUE(seen);
        return seen ? frame.At(static_cast<int>(seen->x * kWidth), static_cast<int>(seen->y * kHeight)) : Pixel{};
    }
    void SetLevel(GraphicsLevel level) { world.Get<Graphics>().level = level; }
};

TEST_F(SceneLookTest, TheSkyDeepensFromThePaleHorizonUpAndTheSunShowsAsADisc) {
    renderer->Look().cloudCover = 0;  // the gradient alone
    LookFrom({0, 0, 0}, {0, 0, 1});
    PixelImage frame = DrawFrame();
    // Blue over red grows up the screen, row after row, from the horizon (the middle row).
    int previous = -1000;
    for (int y = kHeight / 2 - 2; y >= 2; y -= 8) {
        Pixel p = frame.At(kWidth / 2, y);
        EXPECT_GE(p.b - p.r, previous) << "row " << y;
        previous = p.b - p.r;
    }
    Pixel horizon = frame.At(kWidth / 2, kHeight / 2 - 2), top = frame.At(kWidth / 2, 2);
    EXPECT_GT((top.b - top.r) - (horizon.b - horizon.r), 15) << "a gradient, not one colour";
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight - 2), renderer->Look().skyColor, 3)) << "the horizon's colour below";

    Vec3 towardsSun = Vec3{} - Normalized(renderer->Look().sunDirection);
    LookFrom({0, 0, 0}, towardsSun);
    Pixel sun = DrawFrame().At(kWidth / 2, kHeight / 2);
    EXPECT_GE(std::min({sun.r, sun.g, sun.b}), 230) << "the sun's disc";
}

TEST_F(SceneLookTest, ABoxInSunlightShadowsTheGroundOnTheSideAwayFromTheSun) {
    const Vec3 foot{0, 0, 10};
    Add("box", foot - Vec3{0, 0.1f, 0}, {60, 0.2f, 60}, {0.6f, 0.6f, 0.6f, 1});
    Add("box", foot + Vec3{0, 1, 0}, {1, 2, 1}, {0.7f, 0.5f, 0.3f, 1});
    // The sun's way across the ground; the box's shadow falls along it. Seen from high on one
    // side, so the box hides neither side of the ground beside it.
    Vec3 sun = Normalized(renderer->Look().sunDirection);
    Vec3 along = Normalized(Vec3{sun.x, 0, sun.z});
    Vec3 across{-along.z, 0, along.x};
    LookFrom(foot + across * 4 + Vec3{0, 9, 0}, foot);
    const Vec3 awayFromSun = foot + along * 1.3f, towardsSun = foot - along * 1.3f;
    const Vec3 open = foot - across * 3;  // ground far from the box
    for (GraphicsLevel level : {GraphicsLevel::Medium, GraphicsLevel::High}) {
        SCOPED_TRACE(std::string(GraphicsLevelName(level)));
        SetLevel(level);
        PixelImage frame = DrawFrame();
        int shadowed = Brightness(At(frame, awayFromSun)), lit = Brightness(At(frame, towardsSun));
        EXPECT_LT(shadowed, lit * 3 / 4) << "in the box's shadow: " << shadowed << " against " << lit;
        EXPECT_NEAR(Brightness(At(frame, open)), lit, lit / 10) << "the lit side is as bright as open ground";
    }
    // The low level draws no shadows at all.
    SetLevel(GraphicsLevel::Low);
    PixelImage flat = DrawFrame();
    EXPECT_NEAR(Brightness(At(flat, awayFromSun)), Brightness(At(flat, towardsSun)), 12);
}

TEST_F(SceneLookTest, TheLowLevelLightsFacesAsTheOthersDoAndScalesUpWithoutBlurring) {
    // Faces towards and away from the sun, each flat, at a distance the fog reaches into; the
    // sun high enough that the shadows the low level leaves out lie under the boxes.
    renderer->Look().sunDirection = {0.05f, -1, 0.05f};
    Add("box", {0, -0.1f, 10}, {60, 0.2f, 60}, {0.6f, 0.6f, 0.6f, 1});
    Add("box", {-1.5f, 1, 9}, {2, 2, 2}, {0.7f, 0.5f, 0.3f, 1}, "brick");
    Add("box", {2, 1.5f, 14}, {2, 3, 2}, {0.3f, 0.5f, 0.7f, 1});
    LookFrom({1, 2.5f, 0}, {0, 1, 10});
    SetLevel(GraphicsLevel::Medium);
    const PixelImage medium = DrawFrame();
    SetLevel(GraphicsLevel::Low);
    const PixelImage low = DrawFrame();
    // Blocks of 8x8 pixels, so that the lower render scale's detail averages out.
    int blocks = 0, unlike = 0;
    for (int y = 0; y + 8 <= kHeight; y += 8) {
        for (int x = 0; x + 8 <= kWidth; x += 8) {
            int sumMedium = 0, sumLow = 0;
            for (int dy = 0; dy < 8; ++dy) {
                for (int dx = 0; dx < 8; ++dx) {
                    sumMedium += Brightness(medium.At(x + dx, y + dy));
                    sumLow += Brightness(low.At(x + dx, y + dy));
                }
            }
            ++blocks;
            unlike += std::abs(sumMedium - sumLow) > 64 * 24;
        }
    }
    EXPECT_LT(unlike, blocks / 10) << "blocks whose brightness differs by more than 8 levels a channel";
    // Half the window's pixels each way, each shown as a square of four alike.
    int blurred = 0;
    for (int y = 0; y + 1 < kHeight; y += 2) {
        for (int x = 0; x + 1 < kWidth; x += 2) {
            const Pixel p = low.At(x, y);
            for (Pixel q : {low.At(x + 1, y), low.At(x, y + 1), low.At(x + 1, y + 1)}) {
                blurred += q.r != p.r || q.g != p.g || q.b != p.b;
            }
        }
    }
    EXPECT_EQ(blurred, 0);
}

TEST_F(SceneLookTest, AShadowFollowsItsCasterWhenItMovesAfterStandingStill) {
    const Vec3 foot{0, 0, 10};
    Add("box", foot - Vec3{0, 0.1f, 0}, {60, 0.2f, 60}, {0.6f, 0.6f, 0.6f, 1});
    Renderer* box = Add("box", foot + Vec3{0, 1, 0}, {1, 2, 1}, {0.7f, 0.5f, 0.3f, 1});
    Vec3 sun = Normalized(renderer->Look().sunDirection);
    Vec3 along = Normalized(Vec3{sun.x, 0, sun.z});
    Vec3 across{-along.z, 0, along.x};
    LookFrom(foot + across * 6 + Vec3{0, 12, 0}, foot);
    const Vec3 shadowHere = foot + along * 1.3f, shadowThere = foot - across * 3 + along * 1.3f;
    PixelImage frame;
    for (int i = 0; i < 60; ++i) frame = DrawFrame();  // long enough to count as still
    const int lit = Brightness(At(frame, shadowThere));
    EXPECT_LT(Brightness(At(frame, shadowHere)), lit * 3 / 4);
    box->GetObject().SetLocalPosition(foot - across * 3 + Vec3{0, 1, 0});
    frame = DrawFrame();
    EXPECT_NEAR(Brightness(At(frame, shadowHere)), lit, lit / 10) << "the old shadow is gone at once";
    EXPECT_LT(Brightness(At(frame, shadowThere)), lit * 3 / 4) << "the shadow is where the box is now";
}

TEST_F(SceneLookTest, APointLightBrightensWhatIsInItsRangeOnly) {
    renderer->Look().sunColor = {0, 0, 0, 1};
    Add("box", {0, 0, 6}, {8, 8, 0.2f}, {0.7f, 0.7f, 0.7f, 1});
    Object* bulb = world.CreateObject("Flash");
    bulb->SetLocalPosition({0, 0, 4});
    auto* light = bulb->AddComponent<Light>();
    light->color = {1, 0.8f, 0.5f, 1};
    light->intensity = 3;
    light->range = 6;
    const int lit = Brightness(DrawFrame().At(kWidth / 2, kHeight / 2));
    light->range = 1;  // ends short of the wall
    const int beyond = Brightness(DrawFrame().At(kWidth / 2, kHeight / 2));
    light->range = 6;
    light->SetEnabled(false);
    const int dark = Brightness(DrawFrame().At(kWidth / 2, kHeight / 2));
    EXPECT_GT(lit, dark + 120);
    EXPECT_EQ(beyond, dark);
}

TEST_F(SceneLookTest, AMaterialShowsTextureWhereAPlainColourIsFlatAndAnUnknownOneIsReportedOnce) {
    world.GetLog().SetEcho(false);
    Renderer* ground = Add("box", {0, -0.1f, 10}, {60, 0.2f, 60}, {1, 1, 1, 1}, "grass");
    LookFrom({0, 3, 0}, {0, 0, 8});
    const int top = kHeight * 2 / 3;
    const double grass = Detail(DrawFrame(), 0, top, kWidth, kHeight);
    ground->material = "";
    ground->color = {0.35f, 0.5f, 0.2f, 1};
    const double plain = Detail(DrawFrame(), 0, top, kWidth, kHeight);
    EXPECT_GT(grass, 2.5);
    EXPECT_LT(plain, 1.0);

    ground->material = "NoSuchMaterial";
    const double unknown = Detail(DrawFrame(), 0, top, kWidth, kHeight);
    DrawFrame();
    EXPECT_LT(unknown, 1.0) << "drawn in its plain colour";
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);
}

}  // namespace holdout::test
