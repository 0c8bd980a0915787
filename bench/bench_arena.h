/*
 * Draws one set of positions, heights and rays in TheArena, on its first call, and builds the same
 * shapes from it in two ways. BuildArena fills a World the caller supplies; BulletArena owns a
 * Bullet collision world with its shapes and objects. Heights stay 0-1 in the shared data, and
 * each builder applies kHeight itself. The rays are stored for callers to cast; neither builder
 * reads them.
 */
#pragma once

// The arena the cast benchmarks share: a hilly terrain, 20 boxes and 100 capsules, and 1,024
// rays across it, built as the game's colliders or directly on Bullet.
#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/terrain_collider.h"

namespace holdout::bench {

constexpr int kSamples = 65;
constexpr float kExtent = 200;
constexpr float kHeight = 8;
constexpr int kRays = 1024;

struct Arena {
    std::vector<float> heights;               // 0-1, rows along z
    std::vector<Vec3> boxes;                  // centres of 4 x 3 x 4 boxes
    std::vector<Vec3> capsules;               // centres of radius 0.5, height 2 capsules
    std::vector<std::pair<Vec3, Vec3>> rays;  // origin, unit direction
};

inline const Arena& TheArena() {
    // The fixed seed repeats the layout in every run while the order of draws stays the same; an
    // extra draw shifts those after it.
    static const Arena arena = [] {
        Arena a;
        Random random(7);
        for (int row = 0; row < kSamples; ++row) {
            for (int column = 0; column < kSamples; ++column) {
                // Spans 0.25 to 0.75, so the ground lies between 2 and 6 units high once scaled by
                // 8.
                a.heights.push_back(0.5f + 0.25f * std::sin(column * 0.3f) * std::cos(row * 0.2f));
            }
        }
        auto onArena = [&](float y) { return Vec3{random.Range(20.0f, 180.0f), y, random.Range(20.0f, 180.0f)}; };
        // The centre is at 8 * 0.5 + 1.5 = 5.5, so a box's base is at 4, whatever the ground's
        // height there.
        for (int i = 0; i < 20; ++i) a.boxes.push_back(onArena(kHeight * 0.5f + 1.5f));
        for (int i = 0; i < 100; ++i) a.capsules.push_back(onArena(kHeight * 0.5f + 1));
        for (int i = 0; i < kRays; ++i) {
            float angle = random.Range(0.0f, 6.2831f);
            // Starts at height 10, above the box tops at 7, and runs level or falls by at most 0.3
            // per unit across.
            a.rays.push_back(
                {onArena(kHeight + 2), Normalized({std::cos(angle), random.Range(-0.3f, 0.0f), std::sin(angle)})});
        }
        return a;
    }();
    return arena;
}

// The arena as colliders of world; the capsules carry capsuleTag. Steps once so casts see them.
inline void BuildArena(World& world, const std::string& capsuleTag = "Untagged") {
    const Arena& arena = TheArena();
    auto* terrain = world.CreateObject("Terrain")->AddComponent<TerrainCollider>();
    terrain->size = {kExtent, kHeight, kExtent};
    terrain->resolution = kSamples;
    terrain->heights = arena.heights;
    for (Vec3 p : arena.boxes) {
        Object* o = world.CreateObject("Box");
        o->SetLocalPosition(p);
        o->AddComponent<BoxCollider>()->size = {4, 3, 4};
    }
    for (Vec3 p : arena.capsules) {
        Object* o = world.CreateObject("Capsule");
        o->SetTag(capsuleTag);
        o->SetLocalPosition(p);
        // Keeps the collider's default size, so the two arenas match only while that equals
        // capsuleShape_.
        o->AddComponent<CapsuleCollider>();
    }
    world.Frame(World::kFixedDeltaTime);
}

// The same shapes in a Bullet collision world of their own.
class BulletArena {
public:
    BulletArena() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
        const Arena& arena = TheArena();
        // The terrain shape points at these samples without copying them, so heights_ must be full
        // before data() is taken and must not grow later.
        for (float h : arena.heights) heights_.push_back(h * kHeight);
        terrainShape_ = std::make_unique<btHeightfieldTerrainShape>(kSamples, kSamples, heights_.data(), 0.0f, kHeight,
                                                                    1, false);
        // 65 samples leave 64 gaps, each 200 / 64 = 3.125 wide.
        terrainShape_->setLocalScaling({kExtent / (kSamples - 1), 1, kExtent / (kSamples - 1)});
        // Bullet centres a heightfield on its own origin, vertically midway between the limits 0
        // and 8; moving it to (100, 4, 100) makes it span 0 to 200.
        Add(*terrainShape_, {kExtent / 2, kHeight / 2, kExtent / 2});
        for (Vec3 p : arena.boxes) Add(boxShape_, p);
        for (Vec3 p : arena.capsules) Add(capsuleShape_, p);
        world_.updateAabbs();
    }
    ~BulletArena() {
        // objects_ is declared after world_ and so is destroyed first; without this the world's
        // destructor would reach freed objects.
        for (auto& object : objects_) world_.removeCollisionObject(object.get());
    }
    BulletArena(const BulletArena&) = delete;
    BulletArena& operator=(const BulletArena&) = delete;

    struct Hit {
        Vec3 point;
        Vec3 normal;
    };
    // The closest hit within length units.
    std::optional<Hit> Raycast(Vec3 origin, Vec3 direction, float length) const {
        Vec3 end = origin + Normalized(direction) * length;
        btVector3 from(origin.x, origin.y, origin.z), to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world_.rayTest(from, to, callback);
        if (!callback.hasHit()) return std::nullopt;
        const btVector3 &p = callback.m_hitPointWorld, &n = callback.m_hitNormalWorld;
        return Hit{{p.x(), p.y(), p.z()}, {n.x(), n.y(), n.z()}};
    }

private:
    void Add(btCollisionShape& shape, Vec3 at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}));
        world_.addCollisionObject(object.get());
        objects_.push_back(std::move(object));
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<float> heights_;
    std::unique_ptr<btHeightfieldTerrainShape> terrainShape_;
    btBoxShape boxShape_{{2, 1.5f, 2}};
    // Bullet's capsule height leaves out the caps: 1 + 2 * 0.5 = 2 overall.
    btCapsuleShape capsuleShape_{0.5f, 1};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace holdout::bench
