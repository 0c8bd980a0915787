/*
 * Rays and sphere sweeps are sent through a row of three walls, and each result is checked for the
 * object struck, and in places for its distance, point, normal and body. The fixture builds the
 * row afresh for each test, and tests add or change colliders on top of it. Colliders just added,
 * enabled or disabled count in the next cast without a step, while a moved collider is found at
 * its new place only after the world has stepped.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace holdout::test {
namespace {

class CastTest : public ::testing::Test {
protected:
    // Along +x from the origin: walls at x = 5 (layer 0), 10 (layer 2), 15 (layer 9).
    void SetUp() override {
        // Each wall is 1 thick, so the faces toward the origin are at 4.5, 9.5 and 14.5. The
        // distances expected below are measured to these faces.
        AddBox(world, "Near", {5, 0, 0}, {1, 4, 4}, 0);
        AddBox(world, "Ignored", {10, 0, 0}, {1, 4, 4}, kIgnoreRaycastLayer);
        AddBox(world, "Far", {15, 0, 0}, {1, 4, 4}, 9);
    }
    Physics& physics() { return world.Get<Physics>(); }
    PhysicsWorld world;
};

TEST_F(CastTest, RayStopsAtTheFirstColliderOnItsLayers) {
    struct Case {
        Vec3 origin;
        float length;
        int mask;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, 100, kDefaultRaycastLayers, "Near", 4.5f},
        {{0, 0, 0}, 4.4f, kDefaultRaycastLayers, nullptr, 0},  // too short
        {{7, 0, 0}, 100, kDefaultRaycastLayers, "Far", 7.5f},  // skips layer 2 by default
        {{7, 0, 0}, 100, kAllLayers, "Ignored", 2.5f},         // unless the mask names it
        {{0, 0, 0}, 100, 1 << 9, "Far", 14.5f},                // masked layers pass
        {{0, 0, 0}, 100, 1 << 5, nullptr, 0},
        {{0, 5, 0}, 100, kAllLayers, nullptr, 0},  // passes above them all
    };
    // A start at x = 7 is already past the near wall, so the far face at 14.5 is 7.5 away and the
    // one on the ignored layer 2.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin.x " << c.origin.x << " mask " << c.mask);
        auto hit = physics().Raycast(c.origin, {1, 0, 0}, c.length, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            // Without a hit there is nothing to read below.
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name, c.expected);
        EXPECT_EQ(&hit->collider->GetObject(), hit->object.Get());
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The direction is one unit along x, so origin and distance add up to the face: 7 + 7.5 =
        // 14.5.
        EXPECT_NEAR(hit->point.x, c.origin.x + c.distance, 1e-3f);
        // The normal points out of the wall, back toward the ray.
        EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
        EXPECT_FALSE(hit->rigidbody);
    }
}

TEST_F(CastTest, RayPassesTriggersAndLeavesTheColliderItStartsIn) {
    // Its face at x = 1.5 lies before the near wall, so a ray that heeded triggers would stop
    // here.
    auto* trigger = AddBox(world, "Trigger", {2, 0, 0}, {1, 4, 4});
    trigger->isTrigger = true;
    Object* body = world.CreateObject("Body");
    body->SetLocalPosition({0, 0, 0});
    // The capsule surrounds the ray's start at (0, 0.5, 0), as when a character casts from inside
    // its own collider.
    body->AddComponent<CapsuleCollider>();
    world.Frame(World::kFixedDeltaTime);

    auto hit = physics().Raycast({0, 0.5f, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Near");
}

TEST_F(CastTest, RayReportsTheBodyOfTheColliderItStrikes) {
    Object* crate = world.CreateObject("Crate");
    crate->SetLocalPosition({2, 0, 0});
    crate->AddComponent<BoxCollider>();
    auto* body = crate->AddComponent<Rigidbody>();
    body->useGravity = false;

    // No step has run since the crate was made, yet its collider and its body must both be known
    // to the cast.
    auto hit = physics().Raycast({0, 0, 0}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.Get(), body);
}

TEST_F(CastTest, SphereSweepStrikesSurfacesUpToLengthPlusRadius) {
    // The near wall's face is at x = 4.5; the sphere's centre stops a radius short of it.
    struct Case {
        float length;
        float radius;
        bool hits;
    };
    const Case cases[] = {{4.0f, 0.6f, true}, {4.0f, 0.4f, false}, {1.0f, 3.6f, true}, {1.0f, 3.4f, false}};
    // The reach is length plus radius: 4 + 0.6 and 1 + 3.6 both make 4.6 and touch the face at
    // 4.5, while the other two make 4.4 and miss.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " radius " << c.radius);
        auto hit = physics().SphereCast({0, 0, 0}, c.radius, {1, 0, 0}, c.length);
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        EXPECT_EQ(hit->object->name, "Near");
        // The distance is how far the centre travels, 4.5 - 0.6 = 3.9 in the first case, while the
        // point lies on the wall itself.
        EXPECT_NEAR(hit->distance, 4.5f - c.radius, 0.02f);
        EXPECT_NEAR(hit->point.x, 4.5f, 0.02f);
        EXPECT_NEAR(hit->normal.x, -1, 1e-2f);
    }
}

TEST_F(CastTest, SphereSweepHonoursTheLayerMask) {
    auto hit = physics().SphereCast({7, 0, 0}, 0.5f, {1, 0, 0}, 20, 1 << kIgnoreRaycastLayer);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name, "Ignored");
    // No wall is on layer 4, so the same sweep finds nothing.
    EXPECT_FALSE(physics().SphereCast({7, 0, 0}, 0.5f, {1, 0, 0}, 20, 1 << 4));
}

TEST_F(CastTest, CastsFollowAColliderMovedByItsObjectAfterAStep) {
    world.Frame(World::kFixedDeltaTime);
    Object* near = world.Find("Near");
    near->SetLocalPosition({0, 0, 8});
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {1, 0, 0}, 100)->object->name, "Near");  // not stepped yet
    world.Frame(World::kFixedDeltaTime);
    // The wall now spans z = 6 to 10, clear of the x axis, and the layer 2 wall is passed by
    // default.
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {1, 0, 0}, 100)->object->name, "Far");
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100)->object->name, "Near");
}

// The collider's own object stays put: only what is above it moves or changes.
TEST_F(CastTest, CastsFollowAColliderMovedByAnAncestorAfterAStep) {
    Object* rig = world.CreateObject("Rig");
    Object* holder = world.CreateObject("Holder", rig);
    Object* other = world.CreateObject("Other");
    other->SetLocalPosition({0, 0, -20});
    // With false the local pose is kept. Rig and holder are still at the origin, so the box stays
    // at (3, 0, 0).
    AddBox(world, "Held", {3, 0, 0}, {1, 4, 4})->GetObject().SetParent(holder, false);
    // Reads the hit without checking it, so use it only where something stands in the way. The
    // direction need not have unit length.
    auto struck = [&](Vec3 direction) { return physics().Raycast({0, 0, 0}, direction, 100)->object->name; };
    world.Frame(World::kFixedDeltaTime);
    EXPECT_EQ(struck({1, 0, 0}), "Held");
    rig->SetLocalPosition({0, 0, 8});
    world.Frame(World::kFixedDeltaTime);
    EXPECT_EQ(struck({1, 0, 0}), "Near");
    // The box is now at (3, 0, 8), so this direction runs straight at its centre.
    EXPECT_EQ(struck({3, 0, 8}), "Held");
    holder->SetLocalRotation(Quat::Euler(0, -90, 0));  // its +x turned to +z
    world.Frame(World::kFixedDeltaTime);
    // The turn carries the box's local (3, 0, 0) to (0, 0, 3), and the rig adds 8, which puts it
    // at z = 11.
    EXPECT_EQ(struck({0, 0, 1}), "Held");
    // The holder keeps its local turn under the new parent, so the box lands at z = -20 + 3 = -17.
    holder->SetParent(other, false);
    world.Frame(World::kFixedDeltaTime);
    EXPECT_EQ(struck({0, 0, -1}), "Held");
}

TEST_F(CastTest, DisabledCollidersAreNotStruck) {
    world.Find("Near")->GetComponent<BoxCollider>()->SetEnabled(false);
    // No step in between: switching a collider off or on must show in the very next cast.
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {1, 0, 0}, 100)->object->name, "Far");
    world.Find("Near")->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {1, 0, 0}, 100)->object->name, "Near");
}

TEST_F(CastTest, AnEmptyDirectionOrLengthStrikesNothing) {
    // A zero vector cannot be normalized into a direction, so the answer is no hit rather than a
    // meaningless one.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {1, 0, 0}, 0));
    EXPECT_FALSE(physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 100));
}

}  // namespace
}  // namespace holdout::test
