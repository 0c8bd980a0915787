/*
 * Generates the vertices and indices of the basic shapes the renderer scales and places. The
 * solids are built in a unit box from -0.5 to 0.5, while the terrain spans 0 to 1 in x and z with
 * its height in y. Triangles wind counter-clockwise seen from the side their normal faces, which
 * back-face culling relies on. Round shapes go through AddRings, and flat faces get vertices of
 * their own so that edges stay sharp. Capsule vertices also carry a stretch sign, which lets the
 * vertex shader lengthen them without a new mesh.
 */
#include "platform/render/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/terrain_collider.h"

namespace holdout {

namespace {

constexpr float kPi = 3.14159265358979f;

// Returns the new vertex's index, which callers use to build triangles.
unsigned int Add(Mesh& mesh, float x, float y, float z, float nx, float ny, float nz, float stretch = 0) {
    mesh.vertices.push_back({{x, y, z}, {nx, ny, nz}, stretch});
    return static_cast<unsigned int>(mesh.vertices.size() - 1);
}

// Takes the corners in order round the edge, counter-clockwise from the front, and splits the quad
// from a to c.
void Quad(Mesh& mesh, unsigned int a, unsigned int b, unsigned int c, unsigned int d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// One ring of latitude on an ellipsoid of radii (radiusXZ, radiusY) centred at centerY: polar
// 0 is its top. Inward rings face the centre (the inside of a shell).
struct Ring {
    // In radians, growing downwards: half of pi is the equator and pi the bottom.
    float polar;
    float radiusXZ = 0.5f;
    float radiusY = 0.5f;
    float centerY = 0;
    float stretch = 0;
    bool inward = false;
};

// The rings in order, joined by quads: rings running from the top down face outwards.
Mesh& AddRings(Mesh& mesh, int segments, const std::vector<Ring>& rings) {
    // Indices are offset by the vertices already there, so several shells can share a mesh, as the
    // dome's two do.
    const auto first = static_cast<unsigned int>(mesh.vertices.size());
    // One column more than there are segments: the last repeats the first's position and closes
    // the ring, so 8 segments make 9 columns.
    const auto columns = static_cast<unsigned int>(segments + 1);
    for (const Ring& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float sx = std::sin(ring.polar) * std::cos(azimuth);
            float sy = std::cos(ring.polar);
            float sz = std::sin(ring.polar) * std::sin(azimuth);
            // The ellipsoid's gradient, so a stretched shell keeps its shading.
            float nx = sx / ring.radiusXZ, ny = sy / ring.radiusY, nz = sz / ring.radiusXZ;
            // A negative length flips the normal for inward rings. It does not turn the triangles:
            // the caller does that by listing the rings from the bottom up.
            float length = std::sqrt(nx * nx + ny * ny + nz * nz) * (ring.inward ? -1.0f : 1.0f);
            Add(mesh, sx * ring.radiusXZ, ring.centerY + sy * ring.radiusY, sz * ring.radiusXZ, nx / length,
                ny / length, nz / length, ring.stretch);
        }
    }
    // Each pair of neighbouring rings makes one band. At a pole the ring shrinks to a point, so
    // one triangle of each quad there has no area.
    for (unsigned int row = 0; row + 1 < rings.size(); ++row) {
        for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s) {
            unsigned int a = first + row * columns + s;
            Quad(mesh, a, a + 1, a + 1 + columns, a + columns);
        }
    }
    return mesh;
}

// Polar angles from first to last in steps equal parts.
std::vector<float> Latitudes(int steps, float first = 0, float last = kPi) {
    std::vector<float> latitudes;
    // Gives steps + 1 angles with both ends included, and runs downwards when last is below first.
    // steps has to be at least 1, as it is a divisor.
    for (int r = 0; r <= steps; ++r)
        latitudes.push_back(first + (last - first) * static_cast<float>(r) / static_cast<float>(steps));
    return latitudes;
}

std::vector<Ring> SphereRings(const std::vector<float>& latitudes) {
    std::vector<Ring> rings;
    for (float polar : latitudes) rings.push_back({polar});
    return rings;
}

// A flat polygon of three or four corners facing normal, whichever order the corners come in.
void AddFace(Mesh& mesh, std::vector<std::array<float, 3>> corners, std::array<float, 3> normal) {
    auto sub = [](const std::array<float, 3>& a, const std::array<float, 3>& b) {
        return std::array<float, 3>{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    // The first three corners set the facing, so they must not lie on one line.
    std::array<float, 3> e1 = sub(corners[1], corners[0]), e2 = sub(corners[2], corners[0]);
    std::array<float, 3> cross{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                               e1[0] * e2[1] - e1[1] * e2[0]};
    // The wedge's back face, for example, comes out as (0, 0, 1) against a normal of (0, 0, -1);
    // the negative dot product reverses its corners.
    if (cross[0] * normal[0] + cross[1] * normal[1] + cross[2] * normal[2] < 0)
        std::reverse(corners.begin(), corners.end());
    const auto first = static_cast<unsigned int>(mesh.vertices.size());
    for (const auto& c : corners) Add(mesh, c[0], c[1], c[2], normal[0], normal[1], normal[2]);
    if (corners.size() == 4) {
        Quad(mesh, first, first + 1, first + 2, first + 3);
    } else {
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    }
}

// Each face of a cube: its normal axis and the two axes spanning it, u x v = normal.
constexpr float kCubeFaces[6][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

}  // namespace

// Gives each face four vertices of its own, 24 in all, because a corner shared by three faces
// would need three normals.
Mesh BoxMesh() {
    Mesh mesh;
    for (const auto& face : kCubeFaces) {
        const float* n = face[0];
        const float* u = face[1];
        const float* v = face[2];
        unsigned int first = 0;
        for (int corner = 0; corner < 4; ++corner) {
            // Corners run (-, -), (+, -), (+, +), (-, +) along u and v, which is counter-clockwise
            // from outside because u x v is the normal.
            float su = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            float sv = corner >= 2 ? 0.5f : -0.5f;
            unsigned int i = Add(mesh, n[0] * 0.5f + u[0] * su + v[0] * sv, n[1] * 0.5f + u[1] * su + v[1] * sv,
                                 n[2] * 0.5f + u[2] * su + v[2] * sv, n[0], n[1], n[2]);
            if (corner == 0) first = i;
        }
        Quad(mesh, first, first + 1, first + 2, first + 3);
    }
    return mesh;
}

// rings counts the bands between pole and pole: 8 segments and 4 rings make 5 circles of 9
// vertices, 45 in all.
Mesh SphereMesh(int segments, int rings) {
    Mesh mesh;
    return AddRings(mesh, segments, SphereRings(Latitudes(rings)));
}

// Builds a sphere with its equator doubled, the upper copy stretching up and the lower down. The
// band joining the two has no height until the shader adds the stretch: at 0.75 the equators part
// to y 0.75 and -0.75 and the shape is 2.5 tall. rings is halved as a whole number, so 7 gives 3
// bands a half, and it has to be at least 2.
Mesh CapsuleMesh(int segments, int rings) {
    std::vector<Ring> upper = SphereRings(Latitudes(rings / 2, 0, kPi / 2));
    std::vector<Ring> lower = SphereRings(Latitudes(rings / 2, kPi / 2, kPi));
    for (Ring& r : upper) r.stretch = 1;
    for (Ring& r : lower) r.stretch = -1;
    upper.insert(upper.end(), lower.begin(), lower.end());
    Mesh mesh;
    return AddRings(mesh, segments, upper);
}

// Like CapsuleMesh, but with a smaller lower half whose centre is moved so that its lowest point
// stays at -0.5. Were kTaperedCapsuleBottom 0.6, the radius would be 0.3 and the centre at -0.2.
// The band between the halves forms the tapering side, shaded with the equators' level normals.
Mesh TaperedCapsuleMesh(int segments, int rings) {
    const float bottom = 0.5f * kTaperedCapsuleBottom;
    std::vector<Ring> all = SphereRings(Latitudes(rings / 2, 0, kPi / 2));
    for (Ring& r : all) r.stretch = 1;
    for (float polar : Latitudes(rings / 2, kPi / 2, kPi)) all.push_back({polar, bottom, bottom, bottom - 0.5f, -1});
    Mesh mesh;
    return AddRings(mesh, segments, all);
}

// Lays a grid over each face of a unit cube, then pulls the points in to a distance of r from a
// smaller inner box. Neighbouring faces use the same spacing, so their edge points coincide and
// leave no gap. rounding has to be at least 1, as it is a divisor.
Mesh RoundedBoxMesh(int rounding) {
    const float r = kRoundedBoxRadius;
    const float flat = 0.5f - r;
    // Across a face: the rounded strip at each edge in rounding steps, one quad between.
    std::vector<float> across;
    for (int j = 0; j <= rounding; ++j)
        across.push_back(-0.5f + r * (1 - std::cos(kPi / 2 * static_cast<float>(j) / static_cast<float>(rounding))));
    // Mirrors the first strip to the far edge. With rounding 2 and a radius of 0.1, across holds
    // about -0.5, -0.471, -0.4, 0.4, 0.471 and 0.5.
    for (int j = rounding; j >= 0; --j) across.push_back(-across[static_cast<size_t>(j)]);
    const auto n = static_cast<unsigned int>(across.size());
    Mesh mesh;
    for (const auto& face : kCubeFaces) {
        const auto first = static_cast<unsigned int>(mesh.vertices.size());
        for (float cv : across) {
            for (float cu : across) {
                float q[3], p[3], d[3];
                for (int k = 0; k < 3; ++k) {
                    q[k] = face[0][k] * 0.5f + face[1][k] * cu + face[2][k] * cv;
                    // The nearest point of the inner box; what is left over in d points outwards
                    // and becomes the normal.
                    float inner = std::clamp(q[k], -flat, flat);
                    d[k] = q[k] - inner;
                    p[k] = inner;
                }
                // Not 0 for a radius above 0, since a grid point is r outside the inner box along
                // its face's axis. With a radius of 0.1, a cube corner at 0.5 on each axis moves
                // in to about 0.458, while the middle of a face stays at 0.5.
                float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                for (int k = 0; k < 3; ++k) {
                    d[k] /= length;
                    p[k] += r * d[k];
                }
                Add(mesh, p[0], p[1], p[2], d[0], d[1], d[2]);
            }
        }
        for (unsigned int j = 0; j + 1 < n; ++j) {
            for (unsigned int i = 0; i + 1 < n; ++i) {
                unsigned int a = first + j * n + i;
                Quad(mesh, a, a + 1, a + 1 + n, a + n);
            }
        }
    }
    return mesh;
}

// A ramp with its full height at z -0.5, sloping down to nothing at z 0.5. AddFace sorts out the
// winding, so the corners need only go round each face in order.
Mesh WedgeMesh() {
    Mesh mesh;
    const float h = 0.5f, slope = std::sqrt(0.5f);
    AddFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    AddFace(mesh, {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}}, {0, 0, -1});
    AddFace(mesh, {{-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h}}, {0, slope, slope});
    // x is -0.5 or 0.5, so x * 2 is the unit normal of that end.
    for (float x : {-h, h}) AddFace(mesh, {{x, -h, -h}, {x, h, -h}, {x, -h, h}}, {x * 2, 0, 0});
    return mesh;
}

// Side vertices alternate between base and point, so slice s uses 2s, 2s + 1 and 2s + 2. The base
// is a separate fan, because its normals face down.
Mesh ConeMesh(int segments) {
    Mesh mesh;
    auto azimuthOf = [segments](float s) { return 2 * kPi * s / static_cast<float>(segments); };
    // The side leans in by its radius over its height: its normal rises by 0.5 per unit out.
    const float rise = 0.5f, length = std::sqrt(1 + rise * rise);
    const auto side = static_cast<unsigned int>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = azimuthOf(static_cast<float>(s)), x = std::cos(a), z = std::sin(a);
        // length is about 1.118, so at azimuth 0 the normal is about (0.894, 0.447, 0).
        Add(mesh, x * 0.5f, -0.5f, z * 0.5f, x / length, rise / length, z / length);
        // The point, once per slice, with the normal of the slice's middle.
        float m = azimuthOf(static_cast<float>(s) + 0.5f);
        Add(mesh, 0, 0.5f, 0, std::cos(m) / length, rise / length, std::sin(m) / length);
    }
    for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s) {
        mesh.indices.insert(mesh.indices.end(), {side + 2 * s, side + 2 * s + 1, side + 2 * s + 2});
    }
    // The fan's edge vertices follow the centre directly, so slice s joins centre + 1 + s and
    // centre + 2 + s.
    const unsigned int centre = Add(mesh, 0, -0.5f, 0, 0, -1, 0);
    for (int s = 0; s <= segments; ++s) {
        float a = azimuthOf(static_cast<float>(s));
        Add(mesh, std::cos(a) * 0.5f, -0.5f, std::sin(a) * 0.5f, 0, -1, 0);
    }
    for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s) {
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return mesh;
}

// Two half-ellipsoid shells and a flat rim that closes the gap between them. Both are centred at
// -0.5, so the outer one, 1 tall and 0.5 in radius, reaches from -0.5 to 0.5.
Mesh DomeMesh(int segments, int rings) {
    std::vector<Ring> outside, inside;
    for (float polar : Latitudes(rings, 0, kPi / 2)) outside.push_back({polar, 0.5f, 1, -0.5f});
    // Runs from the rim up to the top, so the triangles turn to face inwards along with the
    // normals.
    for (float polar : Latitudes(rings, kPi / 2, 0)) {
        inside.push_back({polar, 0.5f - kDomeThickness, 1 - kDomeThickness, -0.5f, 0, true});
    }
    Mesh mesh;
    AddRings(mesh, segments, outside);
    AddRings(mesh, segments, inside);
    // The rim: the outer ring is the last of the first half, the inner ring the first of the second.
    const auto columns = static_cast<unsigned int>(segments + 1);
    // Relies on the outer shell starting at vertex 0. With 8 segments and 4 rings, the outer edge
    // starts at 4 * 9 = 36 and the inner one at 45.
    const auto outer = static_cast<unsigned int>(rings) * columns;
    const unsigned int innerRing = outer + columns;
    const auto rim = static_cast<unsigned int>(mesh.vertices.size());
    for (unsigned int ring : {outer, innerRing}) {
        for (unsigned int s = 0; s < columns; ++s) {
            const MeshVertex& v = mesh.vertices[ring + s];
            // Repeats the edge vertices with a normal facing down. Adding may move the vertex
            // storage, so v must not be used after this call.
            Add(mesh, v.position[0], v.position[1], v.position[2], 0, -1, 0);
        }
    }
    for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s) {
        Quad(mesh, rim + s, rim + s + 1, rim + columns + s + 1, rim + columns + s);
    }
    return mesh;
}

// The side's vertices come in pairs, top then bottom, so column s holds 2s and 2s + 1. The caps
// repeat the edge positions with upright normals, which keeps the edge sharp.
Mesh CylinderMesh(int segments) {
    Mesh mesh;
    for (int s = 0; s <= segments; ++s) {
        float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float x = std::cos(azimuth), z = std::sin(azimuth);
        Add(mesh, x * 0.5f, 0.5f, z * 0.5f, x, 0, z);
        Add(mesh, x * 0.5f, -0.5f, z * 0.5f, x, 0, z);
    }
    for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s)
        Quad(mesh, 2 * s, 2 * s + 2, 2 * s + 3, 2 * s + 1);
    for (float y : {0.5f, -0.5f}) {
        // y is 0.5 or -0.5, so y * 2 gives a unit normal up or down.
        unsigned int centre = Add(mesh, 0, y, 0, 0, y * 2, 0);
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Add(mesh, std::cos(azimuth) * 0.5f, y, std::sin(azimuth) * 0.5f, 0, y * 2, 0);
        }
        for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s) {
            // Wound to face out: up for the top, down for the bottom.
            if (y > 0) {
                mesh.indices.insert(mesh.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
            }
        }
    }
    return mesh;
}

// One vertex per height sample, or a flat square of two triangles when heights is null. The
// resolution has to be at least 2, since cell divides by one less.
Mesh TerrainMesh(const TerrainCollider* heights) {
    int n = heights ? heights->Resolution() : 2;
    // The slopes at the border ask for column or row -1 and n, so Sample has to accept indices one
    // step outside the grid.
    auto height = [&](int column, int row) { return heights ? heights->Sample(column, row) : 0.0f; };
    float cell = 1.0f / static_cast<float>(n - 1);
    Mesh mesh;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            // Central differences in the unit grid; the draw's normal matrix applies the size.
            float dx = (height(column + 1, row) - height(column - 1, row)) / (2 * cell);
            float dz = (height(column, row + 1) - height(column, row - 1)) / (2 * cell);
            // The normal of a height field is (-dx, 1, -dz) at unit length. With 5 samples a side
            // cell is 0.25, so neighbours at 0.1 and 0.2 give a slope of 0.1 / 0.5 = 0.2.
            float length = std::sqrt(dx * dx + 1 + dz * dz);
            Add(mesh, static_cast<float>(column) * cell, height(column, row), static_cast<float>(row) * cell,
                -dx / length, 1 / length, -dz / length);
        }
    }
    const auto stride = static_cast<unsigned int>(n);
    for (unsigned int row = 0; row + 1 < stride; ++row) {
        for (unsigned int column = 0; column + 1 < stride; ++column) {
            unsigned int a = row * stride + column;  // (x, z)
            unsigned int b = a + 1;                  // (x + 1, z)
            unsigned int c = a + stride;             // (x, z + 1)
            unsigned int d = c + 1;                  // (x + 1, z + 1)
            // Split along the diagonal from (x + 1, z) to (x, z + 1), as the collider is.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

}  // namespace holdout
