// The unit meshes the renderer scales to a renderer's size: each fills the unit box, faces
// outwards the way its normals say, and has the shape its name promises.
#include "platform/render/meshes.h"

#include <gtest/gtest.h>

#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace holdout::test {
namespace {

struct V3 {
    float x, y, z;
};
V3 Position(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }
V3 Normal(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(V3 a) { return std::sqrt(Dot(a, a)); }

struct Shape {
    std::string name;
    std::function<Mesh()> make;
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes{
        {"box", [] { return BoxMesh(); }},
        {"sphere", [] { return SphereMesh(16, 8); }},
        {"capsule", [] { return CapsuleMesh(16, 8); }},
        {"cylinder", [] { return CylinderMesh(16); }},
        {"taperedCapsule", [] { return TaperedCapsuleMesh(16, 8); }},
        {"roundedBox", [] { return RoundedBoxMesh(3); }},
        {"wedge", [] { return WedgeMesh(); }},
        {"cone", [] { return ConeMesh(16); }},
        {"dome", [] { return DomeMesh(16, 6); }},
    };
    return shapes;
}

TEST(Meshes, EveryShapeFillsTheUnitBoxExactly) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        Mesh mesh = shape.make();
        ASSERT_FALSE(mesh.vertices.empty());
        float low[3] = {1, 1, 1}, high[3] = {-1, -1, -1};
        for (const MeshVertex& v : mesh.vertices) {
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], v.position[k]);
                high[k] = std::max(high[k], v.position[k]);
            }
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(low[k], -0.5f, 1e-4f) << "axis " << k;
            EXPECT_NEAR(high[k], 0.5f, 1e-4f) << "axis " << k;
        }
    }
}

TEST(Meshes, EveryTriangleIsWoundToFaceWhereItsNormalsPoint) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        Mesh mesh = shape.make();
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        ASSERT_GE(mesh.indices.size(), 3u * 4);
        for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(Length(Normal(v)), 1, 1e-4f);
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}), mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            V3 face = Cross(Sub(Position(b), Position(a)), Sub(Position(c), Position(a)));
            if (Length(face) < 1e-7f) continue;  // the points of a pole
            V3 normals{Normal(a).x + Normal(b).x + Normal(c).x, Normal(a).y + Normal(b).y + Normal(c).y,
                       Normal(a).z + Normal(b).z + Normal(c).z};
            EXPECT_GT(Dot(face, normals), 0) << "triangle " << i / 3;
        }
    }
}

// The renderer draws front faces only: a terrain wound the wrong way would not show at all.
TEST(Meshes, ATerrainFacesUpWhereverItSlopes) {
    TerrainCollider slope;  // not in a world: only its heights are read
    slope.resolution = 3;
    slope.heights = {0, 0.2f, 0.1f, 0.3f, 0.6f, 0.2f, 0.5f, 0.9f, 0.4f};
    for (const TerrainCollider* heights :
         {static_cast<const TerrainCollider*>(nullptr), static_cast<const TerrainCollider*>(&slope)}) {
        Mesh mesh = TerrainMesh(heights);
        ASSERT_FALSE(mesh.indices.empty());
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            V3 face = Cross(Sub(Position(b), Position(a)), Sub(Position(c), Position(a)));
            EXPECT_GT(face.y, 0) << (heights ? "sloping" : "flat") << ", triangle " << i / 3;
            EXPECT_GT(Dot(face, Normal(a)), 0);
        }
    }
}

TEST(Meshes, EachNewShapeHasTheFormItsNameSays) {
    // A tapered capsule: the lower cap, moved down by the stretch, is 0.6 as wide as the upper.
    Mesh limb = TaperedCapsuleMesh(16, 8);
    float upperWidth = 0, lowerWidth = 0;
    for (const MeshVertex& v : limb.vertices) {
        float out = std::hypot(v.position[0], v.position[2]);
        if (v.stretch > 0) upperWidth = std::max(upperWidth, out);
        if (v.stretch < 0) lowerWidth = std::max(lowerWidth, out);
        EXPECT_NE(v.stretch, 0) << "every vertex belongs to a cap";
    }
    EXPECT_NEAR(upperWidth, 0.5f, 1e-4f);
    EXPECT_NEAR(lowerWidth, 0.5f * kTaperedCapsuleBottom, 1e-4f);

    // A rounded box keeps flat faces but no corner: the nearest point to a corner stays a
    // radius's curve away from it.
    Mesh rounded = RoundedBoxMesh(3);
    float nearestCorner = 10;
    bool flatMiddle = false;
    for (const MeshVertex& v : rounded.vertices) {
        nearestCorner = std::min(nearestCorner, Length(Sub(Position(v), {0.5f, 0.5f, 0.5f})));
        flatMiddle = flatMiddle ||
                     (std::abs(v.position[1] - 0.5f) < 1e-5f &&
                      std::abs(v.position[0]) <= 0.5f - kRoundedBoxRadius + 1e-5f && std::abs(v.normal[1] - 1) < 1e-5f);
    }
    EXPECT_NEAR(nearestCorner, kRoundedBoxRadius * (std::sqrt(3.0f) - 1), 1e-3f);
    EXPECT_TRUE(flatMiddle);

    // A wedge reaches its full height only at the back; its front edge lies on the ground.
    for (const MeshVertex& v : WedgeMesh().vertices) {
        if (v.position[1] > 0.49f) {
            EXPECT_NEAR(v.position[2], -0.5f, 1e-5f);
        }
        if (v.position[2] > 0.49f) {
            EXPECT_NEAR(v.position[1], -0.5f, 1e-5f);
        }
    }

    // A cone comes to a point on its axis.
    for (const MeshVertex& v : ConeMesh(16).vertices) {
        if (v.position[1] > 0.49f) {
            EXPECT_NEAR(std::hypot(v.position[0], v.position[2]), 0, 1e-5f);
        }
    }

    // A dome is open below: nothing covers the middle of its base; the inside of its shell
    // comes within the thickness of the top.
    float lowestInTheMiddle = 1, insideTop = -1;
    for (const MeshVertex& v : DomeMesh(16, 6).vertices) {
        if (std::hypot(v.position[0], v.position[2]) < 0.3f)
            lowestInTheMiddle = std::min(lowestInTheMiddle, v.position[1]);
        if (v.normal[1] < -0.99f) insideTop = std::max(insideTop, v.position[1]);
    }
    EXPECT_GT(lowestInTheMiddle, 0);
    EXPECT_NEAR(insideTop, 0.5f - kDomeThickness, 1e-4f);
}

}  // namespace
}  // namespace holdout::test
