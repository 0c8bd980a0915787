#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_settings.h"
#include "platform/physics/static_geometry.h"

namespace holdout {

// A built navigation mesh, as one tile of data that Navigation loads; shared by every world
// that loads the same scene.
struct NavMeshData {
    std::vector<unsigned char> tile;
    int polygonCount = 0;
};

struct NavMeshBuildResult {
    std::shared_ptr<const NavMeshData> mesh;  // absent when the build failed
    std::string error;                        // why it failed, one line
};

// Voxelises the triangles and builds the walkable surface for the settings' agent. Refuses
// out-of-range settings, broken geometry and grids too large to build, with a reason.
NavMeshBuildResult BuildNavMesh(const TriangleSoup& geometry, const NavMeshBuildSettings& settings);

}  // namespace holdout
