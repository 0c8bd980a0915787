#include "platform/render/meshes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/terrain_collider.h"

namespace holdout::test {
namespace {

Vec3 At(const Mesh& mesh, unsigned int i) {
    const float* p = mesh.vertices[i].position;
    return {p[0], p[1], p[2]};
}
Vec3 NormalAt(const Mesh& mesh, unsigned int i) {
    const float* n = mesh.vertices[i].normal;
    return {n[0], n[1], n[2]};
}

// The renderer draws front faces only: a triangle wound the wrong way would show a hole.
TEST(Meshes, EveryTriangleWindsCounterClockwiseSeenFromOutside) {
    TerrainCollider slope;  // not in a world: only its heights are read
    slope.resolution = 3;
    slope.heights = {0, 0.2f, 0.1f, 0.3f, 0.6f, 0.2f, 0.5f, 0.9f, 0.4f};
    const std::vector<std::pair<std::string, Mesh>> meshes{
        {"box", BoxMesh()},
        {"sphere", SphereMesh(16, 8)},
        {"cylinder", CylinderMesh(16)},
        {"capsule", CapsuleMesh(16, 8)},
        {"flat terrain", TerrainMesh(nullptr)},
        {"sloping terrain", TerrainMesh(&slope)},
    };
    for (const auto& [name, mesh] : meshes) {
        ASSERT_FALSE(mesh.indices.empty()) << name;
        int inward = 0, checked = 0;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            unsigned int a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            Vec3 face = Cross(At(mesh, b) - At(mesh, a), At(mesh, c) - At(mesh, a));
            if (Length(face) < 1e-6f) continue;  // at a pole, where a ring shrinks to a point
            ++checked;
            if (Dot(face, NormalAt(mesh, a) + NormalAt(mesh, b) + NormalAt(mesh, c)) <= 0) ++inward;
        }
        EXPECT_GT(checked, 0) << name;
        EXPECT_EQ(inward, 0) << name << ": " << inward << " of " << checked << " triangles face inward";
    }
}

}  // namespace
}  // namespace holdout::test
