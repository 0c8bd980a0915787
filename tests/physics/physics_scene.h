/*
 * Builds the small scenes of the physics tests: a world with only physics in it, helpers that put
 * a box or a terrain into it, and one that steps it.
 */
#pragma once

#include <string>

#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace holdout::test {

// The physics tests' world: physics and nothing else.
struct PhysicsWorld : World {
    PhysicsWorld() { Add<Physics>(); }
};

// Layer and size are set on the live object and component, so they must still take effect after
// the collider has been added.
inline BoxCollider* AddBox(World& world, const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
    Object* object = world.CreateObject(name);
    object->SetLocalPosition(position);
    object->layer = layer;
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    return box;
}

// A terrain of 100 x 100 units, flat at its object's height unless given heights.
inline TerrainCollider* AddTerrain(World& world, Vec3 corner, int resolution = 2, std::vector<float> heights = {}) {
    Object* object = world.CreateObject("Terrain");
    object->SetLocalPosition(corner);
    auto* terrain = object->AddComponent<TerrainCollider>();
    // Samples are fractions of the height 10: a sample of 0.5 stands 5 above the corner.
    terrain->size = {100, 10, 100};
    terrain->resolution = resolution;
    terrain->heights = std::move(heights);
    return terrain;
}

inline void RunSteps(World& world, int steps) {
    // Each frame lasts exactly one fixed step of 0.02 s, so 50 steps simulate a second.
    for (int i = 0; i < steps; ++i) world.Frame(World::kFixedDeltaTime);
}

}  // namespace holdout::test
