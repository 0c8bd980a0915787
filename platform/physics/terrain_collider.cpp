/*
 * A heightfield collider whose surface can be asked for its height at a point. Every reader goes
 * through Resolution and Sample, which hold the configured values to their ranges, so bad content
 * gives a flat or clamped surface, not a read outside the array.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void TerrainCollider::Describe(TypeBuilder<TerrainCollider>& type) {
    DescribeColliderFields(type);
    type.Field("size", &TerrainCollider::size, FieldRole::Configured, "x extent, greatest height, z extent")
        .Unit("units")
        .Field("resolution", &TerrainCollider::resolution)
        .Range(2, 1025, "samples per side")
        .Field("heights", &TerrainCollider::heights, FieldRole::Configured,
               "resolution^2 samples, rows along z; empty is flat")
        .Range(0, 1, "greatest heights");
}

int TerrainCollider::Resolution() const { return std::clamp(resolution, 2, kMaxResolution); }

float TerrainCollider::Sample(int column, int row) const {
    int n = Resolution();
    // This check must come before the indexing below, which relies on the array holding exactly n
    // * n samples.
    if (heights.size() != static_cast<size_t>(n) * n) return 0;
    column = std::clamp(column, 0, n - 1);
    row = std::clamp(row, 0, n - 1);
    return std::clamp(heights[static_cast<size_t>(row) * n + column], 0.0f, 1.0f);
}

ColliderShape TerrainCollider::Shape() const {
    Vec3 half = size * 0.5f;
    return {ColliderShape::Kind::Terrain, half, 0, 0, half, Resolution()};
}

Bounds TerrainCollider::WorldBounds() const {
    int n = Resolution();
    // Samples lie in 0-1, so the first one replaces both starting values. Samples from 0.2 to 0.7
    // with size.y 10 span 2 to 7 units above the object.
    float low = 1, high = 0;
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            low = std::min(low, Sample(column, row));
            high = std::max(high, Sample(column, row));
        }
    }
    Vec3 origin = GetObject().Position();
    return {origin + Vec3{0, low * size.y, 0}, origin + Vec3{size.x, high * size.y, size.z}};
}

float TerrainCollider::SampleHeight(float x, float z) const {
    int cells = Resolution() - 1;
    Vec3 origin = GetObject().Position();
    float gx = std::clamp((x - origin.x) / size.x, 0.0f, 1.0f) * cells;
    float gz = std::clamp((z - origin.z) / size.z, 0.0f, 1.0f) * cells;
    // At the far edge gx equals cells, so the last cell is used with fx 1. With 4 cells over 100
    // units, x 30 gives gx 1.2: column 1, fx 0.2.
    int column = std::min(static_cast<int>(gx), cells - 1);
    int row = std::min(static_cast<int>(gz), cells - 1);
    float fx = gx - column, fz = gz - row;
    float h00 = Sample(column, row), h10 = Sample(column + 1, row);
    float h01 = Sample(column, row + 1), h11 = Sample(column + 1, row + 1);
    // Each half of the cell is a plane through its own three corners, and the two agree on the
    // diagonal, where fx + fz is 1.
    float h = fx + fz <= 1 ? h00 + (h10 - h00) * fx + (h01 - h00) * fz
                           : h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz);
    return origin.y + h * size.y;
}

}  // namespace holdout
