#pragma once

#include <vector>

#include "platform/core/math.h"

namespace holdout {

class World;

// World-space triangles, wound counter-clockwise seen from outside (up-facing on terrain).
struct TriangleSoup {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  // three per triangle, into vertices
};

// The triangles of every enabled, active, non-trigger collider that no Rigidbody moves,
// simulated or kinematic: terrain, boxes, and spheres and capsules as their bounding boxes.
TriangleSoup CollectStaticGeometry(World& world);

}  // namespace holdout
