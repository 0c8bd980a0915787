// Cost of one closest-hit ray through Physics::Raycast against the same ray made directly on
// Bullet, over the same arena: a hilly terrain, 20 boxes and 100 capsules.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"

namespace holdout {
namespace {

constexpr int kSamples = 65;
constexpr float kExtent = 200;
constexpr float kHeight = 8;
constexpr int kRays = 1024;

struct Arena {
    std::vector<float> heights;  // 0-1, rows along z
    std::vector<Vec3> boxes;     // centres of 4 x 3 x 4 boxes
    std::vector<Vec3> capsules;  // centres of radius 0.5, height 2 capsules
    std::vector<std::pair<Vec3, Vec3>> rays;  // origin, unit direction
};

const Arena& TheArena() {
    static const Arena arena = [] {
        Arena a;
        Random random(7);
        for (int row = 0; row < kSamples; ++row) {
            for (int column = 0; column < kSamples; ++column) {
                a.heights.push_back(0.5f + 0.25f * std::sin(column * 0.3f) * std::cos(row * 0.2f));
            }
        }
        auto onArena = [&](float y) { return Vec3{random.Range(20.0f, 180.0f), y, random.Range(20.0f, 180.0f)}; };
        for (int i = 0; i < 20; ++i) a.boxes.push_back(onArena(kHeight * 0.5f + 1.5f));
        for (int i = 0; i < 100; ++i) a.capsules.push_back(onArena(kHeight * 0.5f + 1));
        for (int i = 0; i < kRays; ++i) {
            float angle = random.Range(0.0f, 6.2831f);
            a.rays.push_back({onArena(kHeight + 2), Normalized({std::cos(angle), random.Range(-0.3f, 0.0f), std::sin(angle)})});
        }
        return a;
    }();
    return arena;
}

void BM_RaycastThroughPhysics(benchmark::State& state) {
    const Arena& arena = TheArena();
    World world;
    Physics& physics = world.Add<Physics>();
    auto* terrain = world.CreateObject("Terrain")->AddComponent<TerrainCollider>();
    terrain->size = {kExtent, kHeight, kExtent};
    terrain->resolution = kSamples;
    terrain->heights = arena.heights;
    for (Vec3 p : arena.boxes) {
        Object* o = world.CreateObject("Box");
        o->localPosition = p;
        o->AddComponent<BoxCollider>()->size = {4, 3, 4};
    }
    for (Vec3 p : arena.capsules) {
        Object* o = world.CreateObject("Capsule");
        o->localPosition = p;
        o->AddComponent<CapsuleCollider>();
    }
    world.Frame(World::kFixedDeltaTime);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = arena.rays[i++ % kRays];
        auto hit = physics.Raycast(origin, direction, 100);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastThroughPhysics)->Unit(benchmark::kNanosecond);

void BM_RaycastDirectOnBullet(benchmark::State& state) {
    const Arena& arena = TheArena();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);

    std::vector<float> heights;
    for (float h : arena.heights) heights.push_back(h * kHeight);
    btHeightfieldTerrainShape terrainShape(kSamples, kSamples, heights.data(), 0.0f, kHeight, 1, false);
    terrainShape.setLocalScaling({kExtent / (kSamples - 1), 1, kExtent / (kSamples - 1)});
    btBoxShape boxShape({2, 1.5f, 2});
    btCapsuleShape capsuleShape(0.5f, 1);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto add = [&](btCollisionShape& shape, Vec3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}));
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    };
    add(terrainShape, {kExtent / 2, kHeight / 2, kExtent / 2});
    for (Vec3 p : arena.boxes) add(boxShape, p);
    for (Vec3 p : arena.capsules) add(capsuleShape, p);
    world.updateAabbs();

    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = arena.rays[i++ % kRays];
        Vec3 end = origin + direction * 100;
        btVector3 from(origin.x, origin.y, origin.z), to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        hits += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    for (auto& object : objects) world.removeCollisionObject(object.get());
}
BENCHMARK(BM_RaycastDirectOnBullet)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
