#include <gtest/gtest.h>

#include "physics_scene.h"

namespace holdout::test {
namespace {

// A 10 x 10 platform whose top is at height 0 and whose edge is at x = 5.
class MoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddBox(world, "Platform", {0, -0.5f, 0}, {10, 1, 10});
        player = world.CreateObject("Player");
        player->SetLocalPosition({0, 1.5f, 0});
        mover = player->AddComponent<CharacterController>();
    }
    // One step of simple gravity and walking, as the player's movement does it.
    void Step(Vec3 walk) {
        mover->Move(walk + Vec3{0, -5 * World::kFixedDeltaTime, 0});
        world.Frame(World::kFixedDeltaTime);
    }
    PhysicsWorld world;
    Object* player = nullptr;
    CharacterController* mover = nullptr;
};

TEST_F(MoverTest, SettlesOnTheGroundAndStaysGroundedWhenStill) {
    for (int i = 0; i < 30; ++i) Step({});
    EXPECT_TRUE(mover->isGrounded);
    EXPECT_NEAR(player->localPosition.y, 1 + mover->skinWidth, 0.01f);
    mover->Move({});
    EXPECT_TRUE(mover->isGrounded);
}

TEST_F(MoverTest, IsNotGroundedWhileFallingOffALedge) {
    for (int i = 0; i < 30; ++i) Step({});
    ASSERT_TRUE(mover->isGrounded);
    int groundedSteps = 0;
    for (int i = 0; i < 100; ++i) {
        Step({0.1f, 0, 0});
        if (mover->isGrounded) ++groundedSteps;
        if (player->localPosition.x > 6) {
            EXPECT_FALSE(mover->isGrounded) << "x " << player->localPosition.x;
        }
    }
    EXPECT_GT(groundedSteps, 40);  // walked on the platform first
    EXPECT_LT(player->localPosition.y, -1);
}

TEST_F(MoverTest, SlidesAlongAWallAndNeverPassesIt) {
    AddBox(world, "Wall", {3, 1, 0}, {0.1f, 2, 10});
    for (int i = 0; i < 30; ++i) Step({});
    mover->Move({20, 0, 2});  // one long move into the wall at a slant
    EXPECT_LT(player->localPosition.x, 3 - 0.05f - mover->radius + 1e-3f);
    EXPECT_GT(player->localPosition.z, 1);  // kept the motion along the wall
}

TEST_F(MoverTest, AnIgnoredLayerDoesNotBlock) {
    BoxCollider* wall = AddBox(world, "Wall", {3, 1, 0}, {0.1f, 2, 10}, 8);
    player->layer = 10;
    world.Get<Physics>().IgnoreLayerCollision(8, 10);
    for (int i = 0; i < 30; ++i) Step({});
    mover->Move({5, 0, 0});
    EXPECT_NEAR(player->localPosition.x, 5, 1e-3f);
    (void)wall;
}

}  // namespace
}  // namespace holdout::test
