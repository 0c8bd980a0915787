#pragma once

#include "platform/physics/static_geometry.h"

namespace holdout::test {

// An axis-aligned box as twelve triangles wound counter-clockwise seen from outside.
inline void AddBox(TriangleSoup& soup, Vec3 center, Vec3 half) {
    struct Face {
        Vec3 normal, u, v;  // Cross(u, v) == normal
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        Vec3 c = center + Scale(f.normal, half);
        Vec3 u = Scale(f.u, half), v = Scale(f.v, half);
        int first = static_cast<int>(soup.vertices.size());
        soup.vertices.insert(soup.vertices.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
        soup.indices.insert(soup.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

// A flat square of ground, up-facing, centred on the origin at height 0.
inline void AddGround(TriangleSoup& soup, float half) {
    int first = static_cast<int>(soup.vertices.size());
    soup.vertices.insert(soup.vertices.end(), {{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
    soup.indices.insert(soup.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Ground 20 x 20 with a 2 x 2 x 2 box standing at the origin.
inline TriangleSoup GroundWithBox() {
    TriangleSoup soup;
    AddGround(soup, 10);
    AddBox(soup, {0, 1, 0}, {1, 1, 1});
    return soup;
}

}  // namespace holdout::test
