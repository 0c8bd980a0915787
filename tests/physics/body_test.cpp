#include <gtest/gtest.h>

#include "physics_scene.h"

namespace holdout::test {
namespace {

TEST(BodyTest, ACrateFallsOntoTheTerrainAndRests) {
    PhysicsWorld world;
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

// Every body size the game drops, from the supply height, must come to rest on what is below:
// one physics step of a fast small body is longer than the body is thick.
TEST(BodyTest, BodiesOfEveryGameSizeDroppedFromSupplyHeightComeToRest) {
    enum class Ground { Flat, Slope, Box };
    struct Body {
        const char* name;
        ColliderShape::Kind kind;
        Vec3 size;  // box edges; sphere and capsule: x radius, y height
        float halfHeight;
    };
    const Body bodies[] = {
        {"crate", ColliderShape::Kind::Box, {0.8f, 0.6f, 0.8f}, 0.3f},
        {"small capsule", ColliderShape::Kind::Capsule, {0.35f, 1.6f, 0}, 0.8f},
        {"enemy capsule", ColliderShape::Kind::Capsule, {0.4f, 1.8f, 0}, 0.9f},
        {"large capsule", ColliderShape::Kind::Capsule, {0.6f, 2.4f, 0}, 1.2f},
        {"effect sphere", ColliderShape::Kind::Sphere, {0.1f, 0, 0}, 0.1f},
        {"effect box", ColliderShape::Kind::Box, {0.2f, 0.2f, 0.2f}, 0.1f},
    };
    for (Ground ground : {Ground::Flat, Ground::Slope, Ground::Box}) {
        for (const Body& b : bodies) {
            SCOPED_TRACE(testing::Message() << b.name << " on ground " << static_cast<int>(ground));
            PhysicsWorld world;
            // The arena's ground: 90 x 80 units from (100, 0, 150), two samples a side.
            TerrainCollider* terrain = AddTerrain(
                world, {100, 0, 150}, 2,
                ground == Ground::Slope ? std::vector<float>{0, 0.3f, 0, 0.3f} : std::vector<float>{});
            terrain->size = {90, 10, 80};
            float floor = 0;
            if (ground == Ground::Box) {
                AddBox(world, "Rock", {140, 0.5f, 180}, {4, 1, 4});
                floor = 1;
            }
            Object* object = world.CreateObject(b.name);
            object->SetLocalPosition({140, 15, 180});
            if (b.kind == ColliderShape::Kind::Box) {
                object->AddComponent<BoxCollider>()->size = b.size;
            } else if (b.kind == ColliderShape::Kind::Sphere) {
                object->AddComponent<SphereCollider>()->radius = b.size.x;
            } else {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->radius = b.size.x;
                capsule->height = b.size.y;
            }
            auto* body = object->AddComponent<Rigidbody>();
            body->mass = 10;
            body->freezeRotation = b.kind == ColliderShape::Kind::Capsule;  // as enemies stand

            RunSteps(world, 300);
            Vec3 at = object->localPosition;
            if (ground == Ground::Slope) floor = terrain->SampleHeight(at.x, at.z);
            // Resting on it: a sloped crate may have tipped, so allow up to its half diagonal.
            EXPECT_GT(at.y - floor, b.halfHeight * 0.5f) << at.y;
            EXPECT_LT(at.y - floor, b.halfHeight * 1.8f + 0.05f) << at.y;
            // A ball on a slope rightly rolls on; everything else stands still.
            bool rolls = b.kind == ColliderShape::Kind::Sphere && ground == Ground::Slope;
            if (!rolls) {
                EXPECT_LT(Length(body->Velocity()), 0.1f);
            }
        }
    }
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
        PhysicsWorld world;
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
    PhysicsWorld world;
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
    PhysicsWorld world;
    BoxCollider* crate = AddBox(world, "Crate", {0, 0, 0}, {1, 1, 1});
    crate->GetObject().AddComponent<Rigidbody>()->useGravity = false;
    RunSteps(world, 2);
    crate->GetObject().SetLocalPosition({30, 0, 0});
    RunSteps(world, 2);
    EXPECT_NEAR(crate->GetObject().localPosition.x, 30, 1e-3f);
    auto hit = world.Get<Physics>().Raycast({30, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), crate);
}

// A kinematic capsule that has stood long enough to sleep still shoves a crate when its object
// moves again, and casts find it where it went.
TEST(BodyTest, AKinematicBodyThatStoodStillPushesAgainWhenMoved) {
    PhysicsWorld world;
    AddTerrain(world, {-50, 0, -50});
    BoxCollider* crate = AddBox(world, "Crate", {2, 0.5f, 0}, {1, 1, 1});
    crate->GetObject().AddComponent<Rigidbody>()->mass = 5;
    Object* walker = world.CreateObject("Walker");
    walker->SetLocalPosition({0, 1, 0});
    walker->AddComponent<CapsuleCollider>()->radius = 0.4f;
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    RunSteps(world, 5 * 50);  // stands five seconds
    const float crateBefore = crate->GetObject().localPosition.x;
    for (int step = 0; step < 50; ++step) {
        Vec3 place = walker->localPosition;
        place.x += 0.05f;  // 2.5 units a second into the crate
        walker->SetLocalPosition(place);
        RunSteps(world, 1);
    }
    EXPECT_GT(crate->GetObject().localPosition.x, crateBefore + 0.5f);
    auto hit = world.Get<Physics>().Raycast({walker->localPosition.x, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.Get(), walker);
}

TEST(BodyTest, WorldGravityDrivesBodies) {
    PhysicsWorld world;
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
