/*
 * Holds a box as its two extreme corners and answers point queries with the faces counted as
 * inside.
 */
#pragma once

#include <algorithm>
#include <initializer_list>

#include "platform/core/math.h"

namespace holdout {

// A world-space axis-aligned box.
struct Bounds {
    // Must not exceed max on any axis, since ClosestPoint clamps between the two.
    Vec3 min;
    Vec3 max;

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    bool Contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // The point of the box nearest to p: p itself when it lies inside.
    Vec3 ClosestPoint(Vec3 p) const {
        return {std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
    }
    void Encapsulate(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }

    static Bounds Around(Vec3 center, Vec3 halfExtents) { return {center - halfExtents, center + halfExtents}; }
    // Needs at least one point, which seeds both corners; (1, 5, 0) and (3, 2, 0) give min (1, 2,
    // 0) and max (3, 5, 0).
    static Bounds Enclosing(std::initializer_list<Vec3> points) {
        Bounds b{*points.begin(), *points.begin()};
        for (Vec3 p : points) b.Encapsulate(p);
        return b;
    }
};

}  // namespace holdout
