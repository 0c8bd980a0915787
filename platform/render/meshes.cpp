#include "platform/render/meshes.h"

#include <cmath>

#include "platform/physics/terrain_collider.h"

namespace holdout {

namespace {

constexpr float kPi = 3.14159265358979f;

unsigned int Add(Mesh& mesh, float x, float y, float z, float nx, float ny, float nz, float stretch = 0) {
    mesh.vertices.push_back({{x, y, z}, {nx, ny, nz}, stretch});
    return static_cast<unsigned int>(mesh.vertices.size() - 1);
}

void Quad(Mesh& mesh, unsigned int a, unsigned int b, unsigned int c, unsigned int d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Rows of rings from the north pole to the south pole, joined by quads; stretchOfRow marks
// each row's cap. A row repeated at the equator makes the capsule's band.
template <class StretchOfRow>
Mesh LatitudeRows(int segments, const std::vector<float>& latitudes, StretchOfRow stretchOfRow) {
    Mesh mesh;
    const auto columns = static_cast<unsigned int>(segments + 1);
    for (size_t row = 0; row < latitudes.size(); ++row) {
        float polar = latitudes[row];
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float nx = std::sin(polar) * std::cos(azimuth);
            float ny = std::cos(polar);
            float nz = std::sin(polar) * std::sin(azimuth);
            Add(mesh, nx * 0.5f, ny * 0.5f, nz * 0.5f, nx, ny, nz, stretchOfRow(row));
        }
    }
    for (unsigned int row = 0; row + 1 < latitudes.size(); ++row) {
        for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s) {
            unsigned int a = row * columns + s;
            Quad(mesh, a, a + 1, a + 1 + columns, a + columns);
        }
    }
    return mesh;
}

std::vector<float> Latitudes(int rings) {
    std::vector<float> latitudes;
    for (int r = 0; r <= rings; ++r) latitudes.push_back(kPi * static_cast<float>(r) / static_cast<float>(rings));
    return latitudes;
}

}  // namespace

Mesh BoxMesh() {
    Mesh mesh;
    // Each face: its normal axis and the two axes spanning it.
    const float faces[6][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& face : faces) {
        const float* n = face[0];
        const float* u = face[1];
        const float* v = face[2];
        unsigned int first = 0;
        for (int corner = 0; corner < 4; ++corner) {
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

Mesh SphereMesh(int segments, int rings) {
    return LatitudeRows(segments, Latitudes(rings), [](size_t) { return 0.0f; });
}

Mesh CapsuleMesh(int segments, int rings) {
    std::vector<float> latitudes = Latitudes(rings - rings % 2);
    size_t equator = latitudes.size() / 2;
    latitudes.insert(latitudes.begin() + static_cast<long>(equator), latitudes[equator]);
    return LatitudeRows(segments, latitudes, [equator](size_t row) { return row <= equator ? 1.0f : -1.0f; });
}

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
        unsigned int centre = Add(mesh, 0, y, 0, 0, y * 2, 0);
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Add(mesh, std::cos(azimuth) * 0.5f, y, std::sin(azimuth) * 0.5f, 0, y * 2, 0);
        }
        for (unsigned int s = 0; s < static_cast<unsigned int>(segments); ++s) {
            if (y > 0) {
                mesh.indices.insert(mesh.indices.end(), {centre, centre + 2 + s, centre + 1 + s});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
            }
        }
    }
    return mesh;
}

Mesh TerrainMesh(const TerrainCollider* heights) {
    int n = heights ? heights->Resolution() : 2;
    auto height = [&](int column, int row) { return heights ? heights->Sample(column, row) : 0.0f; };
    float cell = 1.0f / static_cast<float>(n - 1);
    Mesh mesh;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            // Central differences in the unit grid; the draw's normal matrix applies the size.
            float dx = (height(column + 1, row) - height(column - 1, row)) / (2 * cell);
            float dz = (height(column, row + 1) - height(column, row - 1)) / (2 * cell);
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
