/*
 * Draws simple shapes into a small offscreen window and reads single pixels back, to check what
 * hides what and where each shape lands. The tests place their objects through Add, draw with the
 * base fixture's DrawFrame, then judge pixels by their leading channel or against a known colour.
 * Expected columns follow from the camera's projection: at depth d the view reaches d * 0.57735
 * (the tangent of 30 degrees) above its middle, and 16/9 of that to the side. A change to an
 * object, the look or the camera is seen only in a frame drawn after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pixels.h"
#include "platform/physics/terrain_collider.h"
#include "platform/view/renderer.h"
#include "render_fixture.h"

namespace holdout::test {

namespace {

// Each colour's main channel leads the others by at least 0.7, about 178 of 255. Shaded to half,
// green still leads by 89, over DominantChannel's default margin of 80.
constexpr Color kRed{0.9f, 0.1f, 0.1f, 1};
constexpr Color kGreen{0.1f, 0.8f, 0.1f, 1};
constexpr Color kBlue{0.1f, 0.1f, 0.9f, 1};

}  // namespace

class SceneDrawTest : public RenderedWorld {
protected:
    // The base fixture makes the window, world, renderer and camera, so it runs first. The tests
    // compare sky pixels at several heights with the one skyColor, which needs a sky without a
    // gradient.
    void SetUp() override {
        RenderedWorld::SetUp();
        UsePlainSky();
    }

    Renderer* Add(const char* shape, Vec3 position, Vec3 size, Color color) {
        Object* object = world.CreateObject(shape);
        object->SetLocalPosition(position);
        // Hides the fixture's FrameRenderer of the same name for the rest of this method.
        auto* renderer = object->AddComponent<Renderer>();
        renderer->shape = shape;
        renderer->size = size;
        renderer->color = color;
        return renderer;
    }
};

TEST_F(SceneDrawTest, DrawsBoxesInTheirColoursNearestInFrontUnderTheSky) {
    // The camera sits at the origin looking along +z, 60 degrees high.
    Add("box", {0, 0, 5}, {1.5f, 1.5f, 1.5f}, kRed);
    Add("box", {0, 0, 10}, {6, 6, 1}, kBlue);  // behind the red box, and larger
    Add("box", {4, 0, 8}, {1.5f, 1.5f, 1.5f}, kGreen);
    PixelImage frame = DrawFrame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    EXPECT_EQ(DominantChannel(frame.At(kWidth / 2, kHeight / 2)), 0) << "the red box hides the blue one";
    // The red box's front, 0.75 above the middle at depth 4.25, reaches 27 pixels up; the blue
    // one's, 3 at depth 9.5, reaches 49. A row 45 up falls between the two.
    EXPECT_EQ(DominantChannel(frame.At(kWidth / 2, kHeight / 2 - 45)), 2) << "the blue box shows around it";
    // The green front spans columns 230 to 262, and the blue one ends near 209.
    EXPECT_EQ(DominantChannel(frame.At(246, kHeight / 2)), 1) << "the green box to the right";
    Color sky = renderer->Look().skyColor;
    EXPECT_TRUE(Near(frame.At(kWidth / 2, 1), sky));
    EXPECT_TRUE(Near(frame.At(1, 1), sky));

    camera->GetObject().SetRotation(Quat::Euler(0, 180, 0));  // turned round: only sky
    frame = DrawFrame();
    EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2), sky));
}

TEST_F(SceneDrawTest, WhatIsDrawnOverTheSceneShowsThroughWallsAndCloseToTheEye) {
    camera->nearClipPlane = 0.3f;
    Add("box", {0, 0, 0.5f}, {4, 4, 0.1f}, kBlue);                                 // a wall just ahead
    Renderer* held = Add("box", {0, 0, 0.8f}, {0.1f, 0.1f, 0.1f}, kRed);           // behind it
    Renderer* near = Add("box", {0.05f, 0, 0.1f}, {0.04f, 0.04f, 0.04f}, kGreen);  // inside the near plane
    PixelImage frame = DrawFrame();
    EXPECT_EQ(DominantChannel(frame.At(kWidth / 2, kHeight / 2)), 2);
    held->drawOver = near->drawOver = true;
    frame = DrawFrame();
    EXPECT_EQ(DominantChannel(frame.At(kWidth / 2, kHeight / 2)), 0) << "over the wall";
    // The small box's centre projects 77 pixels right of the middle, to column 237, clear of the
    // red box.
    const int x = kWidth / 2 + static_cast<int>(0.05f / (0.1f * 0.57735f * 16 / 9) * kWidth / 2);
    EXPECT_EQ(DominantChannel(frame.At(x, kHeight / 2)), 1) << "not clipped by the near plane";
}

TEST_F(SceneDrawTest, AnUnlitRendererShowsItsOwnColourInShadeAndFog) {
    renderer->Look().fogStart = 1;
    renderer->Look().fogEnd = 60;
    Renderer* flash = Add("box", {0, 0, 30}, {4, 4, 1}, Color{1, 0.8f, 0.2f, 1});
    // The box stands between the fog's start and end, so while lit it must miss its own colour by
    // more than Near's tolerance of 2.
    EXPECT_FALSE(Near(DrawFrame().At(kWidth / 2, kHeight / 2), flash->color));
    flash->unlit = true;
    EXPECT_TRUE(Near(DrawFrame().At(kWidth / 2, kHeight / 2), flash->color));
}

TEST_F(SceneDrawTest, DrawsEveryPrimitiveWhereItStands) {
    struct Case {
        const char* shape;
        float x;
        Color color;
        int channel;
    };
    // Neighbours differ in colour, so a shape drawn in the next one's place fails.
    const std::vector<Case> cases{
        {"box", -3, kRed, 0}, {"sphere", -1, kGreen, 1}, {"capsule", 1, kBlue, 2}, {"cylinder", 3, kRed, 0}};
    for (const Case& c : cases) Add(c.shape, {c.x, 0, 8}, {1.2f, 1.6f, 1.2f}, c.color);
    PixelImage frame = DrawFrame();
    for (const Case& c : cases) {
        // Straight ahead at depth 8, x units aside land this far from the centre.
        int x = kWidth / 2 + static_cast<int>(c.x / (8 * 0.57735f * 16 / 9) * kWidth / 2);
        EXPECT_EQ(DominantChannel(frame.At(x, kHeight / 2)), c.channel) << c.shape;
        // 0.7 units up, which only a shape the full 1.6 tall reaches: a capsule is stretched
        // to its height, not scaled into an egg.
        EXPECT_EQ(DominantChannel(frame.At(x, kHeight / 2 - 14)), c.channel) << c.shape << " at its top";
    }
}

TEST_F(SceneDrawTest, DrawsTheRoundedAndSlopedShapesWhereTheyStand) {
    const std::vector<std::pair<const char*, float>> shapes{
        {"taperedCapsule", -4}, {"roundedBox", -2}, {"wedge", 0}, {"cone", 2}, {"dome", 4}};
    for (const auto& [shape, x] : shapes) Add(shape, {x, 0, 10}, {1.2f, 1.6f, 1.2f}, kRed);
    PixelImage frame = DrawFrame();
    Color sky = renderer->Look().skyColor;
    for (const auto& [shape, x] : shapes) {
        int column = kWidth / 2 + static_cast<int>(x / (10 * 0.57735f * 16 / 9) * kWidth / 2);
        EXPECT_EQ(DominantChannel(frame.At(column, kHeight / 2)), 0) << shape;
        // At depth 10, 30 rows are about 1.9 units, well above the shapes' half height of 0.8.
        EXPECT_TRUE(Near(frame.At(column, kHeight / 2 - 30), sky)) << shape << ": nothing above its top";
    }
}

TEST_F(SceneDrawTest, ShapesTheTerrainByItsColliderHeights) {
    camera->GetObject().SetLocalPosition({0, 2, 0});
    Renderer* terrain = Add("terrain", {-50, 0, 0}, {100, 10, 100}, kGreen);
    auto* heights = terrain->GetObject().AddComponent<TerrainCollider>();
    heights->size = {100, 10, 100};
    heights->resolution = 2;
    // A ray through this row climbs 0.064 a unit, so it never meets flat ground. The raised
    // terrain climbs 0.1 a unit and, from the eye's height of 2, meets it about 56 units out.
    const int justAboveHorizon = kHeight / 2 - 10;

    PixelImage flat = DrawFrame();
    EXPECT_EQ(DominantChannel(flat.At(kWidth / 2, kHeight - 2)), 1) << "ground below";
    EXPECT_TRUE(Near(flat.At(kWidth / 2, justAboveHorizon), renderer->Look().skyColor, 8)) << "sky above";

    // Rising to the full height at the far side: the slope now hides the sky there. A new
    // scene builds its meshes anew.
    heights->heights = {0, 0, 1, 1};
    renderer->SceneUnloaded();
    PixelImage raised = DrawFrame();
    EXPECT_EQ(DominantChannel(raised.At(kWidth / 2, justAboveHorizon), 20), 1);
}

}  // namespace holdout::test
