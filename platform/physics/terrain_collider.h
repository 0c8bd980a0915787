#pragma once

#include <vector>

#include "platform/physics/collider.h"

namespace holdout {

// A heightfield laid out from its object's position: x from 0 to size.x, z from 0 to size.z,
// heights from 0 to size.y. The object's rotation and scale do not apply. Each grid cell is
// split into two triangles along the diagonal from (x + 1, z) to (x, z + 1).
class TerrainCollider : public Collider {
public:
    static constexpr const char* kTypeName = "TerrainCollider";
    static void Describe(TypeBuilder<TerrainCollider>& type);

    Vec3 size{100, 10, 100};  // x extent, greatest height, z extent; units, each > 0
    static constexpr int kMaxResolution = 1025;
    int resolution = 2;  // samples along each side, 2-kMaxResolution
    // resolution * resolution samples, rows along z, each row along x; 0 is the object's
    // height, 1 is size.y above it. Empty (or of the wrong length) is flat at 0. Physics reads
    // them once after the collider is enabled; a later edit counts from the next enable.
    std::vector<float> heights;

    ColliderShape Shape() const override;
    Bounds WorldBounds() const override;

    // World height of the surface above (x, z); outside the grid, its nearest edge.
    float SampleHeight(float x, float z) const;
    // The sample at grid column (along x) and row (along z), 0-1.
    float Sample(int column, int row) const;
    int Resolution() const;  // resolution, held to 2-kMaxResolution
};

}  // namespace holdout
