#include <gtest/gtest.h>

#include "physics_scene.h"

namespace holdout::test {
namespace {

TEST(BodyTest, ACrateFallsOntoTheTerrainAndRests) {
    World world;
    // A slope rising along x: 0 at x = 0 to 10 at x = 100.
    TerrainCollider* terrain = AddTerrain(world, {0, 0, 0}, 2, {0, 1, 0, 1});
    BoxCollider* crate = AddBox(world, "Crate", {50, 15, 50}, {1, 1, 1});
    crate->GetObject().AddComponent<Rigidbody>()->mass = 20;
    Object& object = crate->GetObject();

    RunSteps(world, 10);
    EXPECT_LT(object.localPosition.y, 15);  // falling
    RunSteps(world, 200);
    float ground = terrain->SampleHeight(object.localPosition.x, object.localPosition.z);
    EXPECT_NEAR(ground, 5, 0.5f);
    // Resting on a gentle slope: its centre a little over half its size above the ground.
    EXPECT_NEAR(object.localPosition.y - ground, 0.5f, 0.1f);
    EXPECT_LT(Length(crate->AttachedRigidbody()->Velocity()), 0.05f);
}

TEST(BodyTest, ForceAtAPointPushesAndTurnsALooseBody) {
    struct Case {
        Vec3 at;
        bool freezeRotation;
        bool turns;
    };
    const Case cases[] = {{{0, 0, 0}, false, false}, {{0, 0.5f, 0}, false, true}, {{0, 0.5f, 0}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at.y " << c.at.y << " frozen " << c.freezeRotation);
        World world;
        BoxCollider* box = AddBox(world, "Loose", {0, 0, 0}, {1, 1, 1});
        auto* body = box->GetObject().AddComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = c.freezeRotation;
        world.Frame(World::kFixedDeltaTime);

        body->AddForceAtPosition({10, 0, 0}, c.at);
        world.Frame(World::kFixedDeltaTime);
        // 10 N on 1 kg for one 0.02 s step.
        EXPECT_NEAR(body->Velocity().x, 0.2f, 1e-3f);
        EXPECT_EQ(Length(body->AngularVelocity()) > 1e-3f, c.turns);
        RunSteps(world, 10);
        EXPECT_GT(box->GetObject().localPosition.x, 0.04f);
        EXPECT_EQ(Angle(box->GetObject().localRotation, Quat::Identity()) > 0.1f, c.turns);
    }
}

TEST(BodyTest, RemovingTheBodyLeavesTheColliderWhereItIs) {
    World world;
    BoxCollider* crate = AddBox(world, "Crate", {0, 10, 0}, {1, 1, 1});
    auto* body = crate->GetObject().AddComponent<Rigidbody>();
    RunSteps(world, 20);
    float height = crate->GetObject().localPosition.y;
    EXPECT_LT(height, 10);

    world.Destroy(body);
    EXPECT_FALSE(crate->AttachedRigidbody());
    RunSteps(world, 20);
    EXPECT_EQ(crate->GetObject().localPosition.y, height);
    auto hit = world.Get<Physics>().Raycast({0, 20, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), crate);
    EXPECT_FALSE(hit->rigidbody);
}

TEST(BodyTest, MovingTheObjectOfABodyMovesTheBody) {
    World world;
    BoxCollider* crate = AddBox(world, "Crate", {0, 0, 0}, {1, 1, 1});
    crate->GetObject().AddComponent<Rigidbody>()->useGravity = false;
    RunSteps(world, 2);
    crate->GetObject().localPosition = {30, 0, 0};
    RunSteps(world, 2);
    EXPECT_NEAR(crate->GetObject().localPosition.x, 30, 1e-3f);
    auto hit = world.Get<Physics>().Raycast({30, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), crate);
}

// A kinematic capsule that has stood long enough to sleep still shoves a crate when its object
// moves again, and casts find it where it went.
TEST(BodyTest, AKinematicBodyThatStoodStillPushesAgainWhenMoved) {
    World world;
    AddTerrain(world, {-50, 0, -50});
    BoxCollider* crate = AddBox(world, "Crate", {2, 0.5f, 0}, {1, 1, 1});
    crate->GetObject().AddComponent<Rigidbody>()->mass = 5;
    Object* walker = world.CreateObject("Walker");
    walker->localPosition = {0, 1, 0};
    walker->AddComponent<CapsuleCollider>()->radius = 0.4f;
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    RunSteps(world, 5 * 50);  // stands five seconds
    const float crateBefore = crate->GetObject().localPosition.x;
    for (int step = 0; step < 50; ++step) {
        walker->localPosition.x += 0.05f;  // 2.5 units a second into the crate
        RunSteps(world, 1);
    }
    EXPECT_GT(crate->GetObject().localPosition.x, crateBefore + 0.5f);
    auto hit = world.Get<Physics>().Raycast({walker->localPosition.x, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.Get(), walker);
}

TEST(BodyTest, WorldGravityDrivesBodies) {
    World world;
    Physics& physics = world.Get<Physics>();
    EXPECT_NEAR(physics.Gravity().y, -9.81f, 1e-4f);
    physics.SetGravity({0, 5, 0});
    BoxCollider* crate = AddBox(world, "Crate", {0, 0, 0}, {1, 1, 1});
    auto* body = crate->GetObject().AddComponent<Rigidbody>();
    RunSteps(world, 50);
    EXPECT_NEAR(body->Velocity().y, 5, 0.05f);
    EXPECT_GT(crate->GetObject().localPosition.y, 2);
}

}  // namespace
}  // namespace holdout::test
