/*
 * Colliders are checked as plain geometry: terrain heights against rays, closest points on bounds,
 * and the triangles gathered from what stands still. Expected values follow from the sizes set in
 * the scene, with terrain samples scaled by the terrain's height of 10 and raised by its object's
 * position.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/static_geometry.h"

namespace holdout::test {
namespace {

TEST(TerrainTest, SampledHeightsMatchWhatRaysStrike) {
    PhysicsWorld world;
    // 3 x 3 samples with a peak in the middle.
    TerrainCollider* terrain = AddTerrain(world, {-20, 2, 30}, 3, {0, 0.2f, 0, 0.3f, 1, 0.1f, 0, 0.5f, 0.9f});
    // Three samples over 100 units lie 50 apart, so the middle one is at (-20 + 50, 30 + 50), and
    // its height is 2 + 1 * 10.
    EXPECT_NEAR(terrain->SampleHeight(30, 80), 2 + 10, 1e-4f);  // the peak
    EXPECT_NEAR(terrain->SampleHeight(-20, 30), 2, 1e-4f);      // a corner
    EXPECT_NEAR(terrain->SampleHeight(-500, 30), 2, 1e-4f);     // off the grid: its edge
    Physics& physics = world.Get<Physics>();
    Random& random = world.GetRandom();
    for (int i = 0; i < 50; ++i) {
        // The terrain spans -20 to 80 in x and 30 to 130 in z. Staying a unit inside lets every
        // ray strike it.
        float x = random.Range(-19.0f, 79.0f), z = random.Range(31.0f, 129.0f);
        auto hit = physics.Raycast({x, 50, z}, {0, -1, 0}, 100);
        ASSERT_TRUE(hit) << x << ", " << z;
        // Between samples the two agree only if sampling splits each cell into the same triangles
        // as the collider.
        EXPECT_NEAR(hit->point.y, terrain->SampleHeight(x, z), 1e-2f) << x << ", " << z;
        EXPECT_GT(hit->normal.y, 0);
    }
    Bounds bounds = terrain->WorldBounds();
    EXPECT_NEAR(bounds.min.y, 2, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 12, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 80, 1e-4f);
}

TEST(BoundsTest, ClosestPointOfAColliderBounds) {
    PhysicsWorld world;
    BoxCollider* box = AddBox(world, "Gate", {0, 1, 0}, {2, 2, 2});
    box->GetObject().SetLocalRotation(Quat::Euler(0, 45, 0));  // bounds grow to sqrt(2) in x and z
    Object* pillar = world.CreateObject("Pillar");
    pillar->SetLocalPosition({10, 0, 0});
    auto* capsule = pillar->AddComponent<CapsuleCollider>();
    capsule->radius = 0.75f;

    struct Case {
        Collider* collider;
        Vec3 from;
        Vec3 closest;
    };
    // Half the diagonal of the 2 x 2 footprint, which is how far a corner reaches after the 45
    // degree turn.
    const float s = std::sqrt(2.0f);
    const Case cases[] = {
        {box, {0.5f, 1, 0.2f}, {0.5f, 1, 0.2f}},  // inside: itself, distance 0
        {box, {5, 1, 0}, {s, 1, 0}},
        {box, {5, 9, -5}, {s, 2, -s}},
        {capsule, {0, 0, 0}, {9.25f, 0, 0}},
        {capsule, {10, 5, 0}, {10, 1, 0}},
    };
    for (const Case& c : cases) {
        // Each axis is clamped to the bounds by itself, so (5, 9, -5) ends at the corner (s, 2,
        // -s).
        Vec3 p = c.collider->ClosestPointOnBounds(c.from);
        EXPECT_NEAR(Distance(p, c.closest), 0, 1e-4f) << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST(StaticGeometryTest, CollectsTerrainAndStaticBoxesFacingOutAndNoMovingBody) {
    PhysicsWorld world;
    AddTerrain(world, {0, 0, 0}, 3);
    AddBox(world, "Rock", {10, 1, 10}, {2, 2, 2});
    AddBox(world, "Trigger", {20, 1, 20}, {2, 2, 2})->isTrigger = true;
    AddBox(world, "Crate", {30, 1, 30}, {2, 2, 2})->GetObject().AddComponent<Rigidbody>();
    // A kinematic body counts as moving too, although no force drives it.
    AddBox(world, "Walker", {35, 1, 35}, {2, 2, 2})->GetObject().AddComponent<Rigidbody>()->isKinematic = true;
    AddBox(world, "Off", {40, 1, 40}, {2, 2, 2})->GetObject().SetActive(false);

    TriangleSoup soup = CollectStaticGeometry(world);
    // The terrain's 3 x 3 samples make 2 x 2 cells of two triangles, 8 in all, and the rock adds
    // 12: 20 triangles, 60 indices. The trigger, both bodies and the inactive box must add none.
    ASSERT_EQ(soup.indices.size(), (2 * 2 * 2 + 12) * 3u);
    int up = 0;
    for (size_t t = 0; t < soup.indices.size(); t += 3) {
        Vec3 a = soup.vertices[soup.indices[t]], b = soup.vertices[soup.indices[t + 1]],
             c = soup.vertices[soup.indices[t + 2]];
        // The winding of the corners decides the sign, so this checks their order as well as their
        // places.
        Vec3 normal = Normalized(Cross(b - a, c - a));
        Vec3 centroid = (a + b + c) / 3;
        // Relies on the terrain's 8 triangles coming before the rock's.
        if (t < 8 * 3) {
            EXPECT_NEAR(normal.y, 1, 1e-5f);  // terrain faces up
            continue;
        }
        EXPECT_GT(Dot(normal, centroid - Vec3{10, 1, 10}), 0) << "triangle " << t / 3;  // out of the rock
        if (normal.y > 0.99f) ++up;
    }
    // The rock's top face is two triangles.
    EXPECT_EQ(up, 2);
}

}  // namespace
}  // namespace holdout::test
