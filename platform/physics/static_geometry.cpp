/*
 * Gathers the world's unmoving colliders into one triangle list in world space. Each collider is
 * sorted by type: terrain gives its grid, a box its eight transformed corners, and other shapes
 * their world bounds. The helpers append to the same soup, so each notes the vertex count before
 * adding its own and offsets its indices by it.
 */
#include "platform/physics/static_geometry.h"

#include <array>

#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace holdout {

namespace {

// Corner i of a box has bit 0 for +x, bit 1 for +y, bit 2 for +z; each face is wound so that
// (v1 - v0) x (v2 - v0) points out of the box.
constexpr std::array<std::array<int, 4>, 6> kBoxFaces{{
    {1, 3, 7, 5},
    {0, 4, 6, 2},
    {2, 6, 7, 3},
    {0, 1, 5, 4},
    {4, 5, 7, 6},
    {0, 2, 3, 1},
}};

// Adds 8 vertices and 36 indices, two triangles for each face, split along the line from face[0]
// to face[2]. The corners must follow the bit order of kBoxFaces or the winding breaks. With 8
// vertices already in the soup, first is 8 and corner 3 becomes index 11.
void AddBox(TriangleSoup& soup, const std::array<Vec3, 8>& corners) {
    int first = static_cast<int>(soup.vertices.size());
    soup.vertices.insert(soup.vertices.end(), corners.begin(), corners.end());
    for (const auto& face : kBoxFaces) {
        for (int i : {face[0], face[1], face[2], face[0], face[2], face[3]}) soup.indices.push_back(first + i);
    }
}

void AddOrientedBox(TriangleSoup& soup, const Object& object, Vec3 center, Vec3 size) {
    std::array<Vec3, 8> corners;
    Vec3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Corner 5 has bits 0 and 2 set, so it is (+h.x, -h.y, +h.z) from the centre, before the
        // object's transform.
        corners[i] = object.TransformPoint(center + Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    }
    AddBox(soup, corners);
}

void AddBounds(TriangleSoup& soup, const Bounds& b) {
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        corners[i] = {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    }
    AddBox(soup, corners);
}

void AddTerrain(TriangleSoup& soup, const TerrainCollider& terrain) {
    int n = terrain.Resolution();
    int first = static_cast<int>(soup.vertices.size());
    Vec3 origin = terrain.GetObject().Position();
    // Resolution() is at least 2, so the division is never by zero. Five samples over 100 units
    // lie 25 apart.
    Vec3 step{terrain.size.x / (n - 1), terrain.size.y, terrain.size.z / (n - 1)};
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            soup.vertices.push_back(origin + Vec3{column * step.x, terrain.Sample(column, row) * step.y, row * step.z});
        }
    }
    auto at = [first, n](int column, int row) { return first + row * n + column; };
    for (int row = 0; row + 1 < n; ++row) {
        for (int column = 0; column + 1 < n; ++column) {
            // Both triangles share the diagonal that SampleHeight splits on, and going along z
            // before x makes them face up.
            for (int i : {at(column, row), at(column, row + 1), at(column + 1, row), at(column + 1, row),
                          at(column, row + 1), at(column + 1, row + 1)}) {
                soup.indices.push_back(i);
            }
        }
    }
}

}  // namespace

TriangleSoup CollectStaticGeometry(World& world) {
    TriangleSoup soup;
    for (Collider* collider : world.FindAll<Collider>()) {
        if (collider->isTrigger || dynamic_cast<CharacterController*>(collider)) continue;
        // A kinematic body is moved by its object (an agent's capsule), a simulated one by physics.
        if (collider->AttachedRigidbody()) continue;
        if (auto* terrain = dynamic_cast<TerrainCollider*>(collider)) {
            AddTerrain(soup, *terrain);
        } else if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            AddOrientedBox(soup, box->GetObject(), box->center, box->size);
        } else {
            AddBounds(soup, collider->WorldBounds());
        }
    }
    return soup;
}

}  // namespace holdout
