/*
 * Checks whether a renderer's box falls inside the view of some active camera, how that box is
 * derived from size, scale and shape, and which camera a world treats as its main one. The
 * visibility tests share a world with a camera at the origin and one movable renderer, then move,
 * turn, disable or add things and ask again. No frame is run between a change and the next
 * question, so the answers must follow the current state.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/view/camera.h"
#include "platform/view/renderer.h"
#include "platform/view/visibility.h"

namespace holdout {
namespace {

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object* eye = world.CreateObject("Eye");
        camera = eye->AddComponent<Camera>();  // at the origin, looking along +z
        Object* thing = world.CreateObject("Thing");
        renderer = thing->AddComponent<Renderer>();
    }
    // Moves the renderer's object; the camera stays where SetUp left it.
    void Place(Vec3 position) { renderer->GetObject().SetLocalPosition(position); }
    World world;
    Camera* camera = nullptr;
    Renderer* renderer = nullptr;
};

TEST_F(VisibilityTest, ABoxIsSeenInFrontOfTheCameraOnly) {
    struct Case {
        Vec3 position;
        bool seen;
    };
    // At depth 10 the view reaches 10 * tan(30 degrees) * 16/9, about 10.26, to each side. A box
    // one unit wide centred at x 10.5 starts at 10.0 and is seen; one at x 30 is far outside.
    const Case cases[] = {
        {{0, 0, 10}, true},     {{0, 0, -10}, false},  // behind
        {{0, 0, 2000}, false},                         // past the far plane
        {{30, 0, 10}, false},                          // beside the view (60 degrees high, 16:9)
        {{10.5f, 0, 10}, true},                        // its near edge just inside the right side
        {{0, 7, 10}, false},                           // above
        {{0, 0, 0.1f}, true},                          // around the camera, reaching past the near plane
    };
    for (const Case& c : cases) {
        Place(c.position);
        EXPECT_EQ(IsVisible(*renderer), c.seen) << c.position.x << ", " << c.position.y << ", " << c.position.z;
    }
}

TEST_F(VisibilityTest, EveryActiveCameraCountsAndInactiveOnesDoNot) {
    Place({0, 0, -10});
    EXPECT_FALSE(IsVisible(*renderer));
    Object* back = world.CreateObject("Back");
    // Half a turn about the vertical axis makes this camera look along -z, where the renderer
    // stands.
    back->SetLocalRotation(Quat::Euler(0, 180, 0));
    back->AddComponent<Camera>();
    EXPECT_TRUE(IsVisible(*renderer));
    back->SetActive(false);
    EXPECT_FALSE(IsVisible(*renderer));
    // Back in front of the first camera, the renderer can fail to be seen only because it is
    // disabled.
    renderer->GetObject().SetLocalPosition({0, 0, 10});
    renderer->SetEnabled(false);
    EXPECT_FALSE(IsVisible(*renderer));
}

TEST_F(VisibilityTest, TurningTheCameraChangesWhatItSees) {
    Place({10, 0, 0});
    EXPECT_FALSE(IsVisible(*renderer));
    camera->GetObject().SetLocalRotation(Quat::Euler(0, 90, 0));  // turned right, towards +x
    EXPECT_TRUE(IsVisible(*renderer));
}

TEST_F(VisibilityTest, WorldBoundsFollowShapeAndScale) {
    renderer->GetObject().SetLocalScale({2, 2, 2});
    renderer->size = {1, 3, 1};
    // A box is centred on its object: height 3 at scale 2 is 6, so it spans -3 to 3, and width 1
    // becomes -1 to 1.
    Bounds b = renderer->WorldBounds();
    EXPECT_NEAR(b.min.y, -3, 1e-5f);
    EXPECT_NEAR(b.max.x, 1, 1e-5f);
    // Terrain starts at its object's height instead and rises from there, so the same height of 6
    // spans 0 to 6.
    renderer->shape = "terrain";
    b = renderer->WorldBounds();
    EXPECT_NEAR(b.min.y, 0, 1e-5f);
    EXPECT_NEAR(b.max.y, 6, 1e-5f);
}

// Uses its own world, because the fixture's camera would spoil the check that a world without
// cameras gives null.
TEST(MainCameraTest, PrefersTheTaggedActiveCamera) {
    World world;
    EXPECT_EQ(MainCamera(world), nullptr);
    Camera* first = world.CreateObject("First")->AddComponent<Camera>();
    EXPECT_EQ(MainCamera(world), first);
    Object* tagged = world.CreateObject("Tagged");
    tagged->SetTag("MainCamera");
    Camera* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(MainCamera(world), main);
    tagged->SetActive(false);
    EXPECT_EQ(MainCamera(world), first);
}

}  // namespace
}  // namespace holdout
