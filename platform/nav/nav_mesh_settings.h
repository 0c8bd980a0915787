#pragma once

#include <string>

#include "platform/core/world.h"

namespace holdout {

// How the navigation mesh is voxelised and which agent it is built for. Ranges are checked
// when the mesh is built (NavMeshSettingsError); the table in the .cpp is their one source.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;              // units, 0.01–10: horizontal voxel size
    float cellHeight = 0.2f;            // units, 0.01–10: vertical voxel size
    float agentRadius = 0.5f;           // units, 0–10: walls and obstacles keep this far from the mesh
    float agentHeight = 2.0f;           // units, 0.1–50: lower ceilings are not walkable
    float agentMaxClimb = 0.4f;         // units, 0–20: highest step walked up or down
    float agentMaxSlope = 45.0f;        // degrees, 0–89: steeper surfaces are not walkable
    int regionMinSize = 8;              // cells (side of a square), 0–150: smaller islands are dropped
    int regionMergeSize = 20;           // cells (side of a square), 0–150: smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;        // units, 0–1000: longest polygon edge along walls; 0 no limit
    float edgeMaxError = 1.3f;          // cells, 0.1–3: how far a simplified wall edge may stray
    float detailSampleDistance = 6.0f;  // cells, 0–16: height sample spacing; 0 follows polygons only
    float detailSampleMaxError = 1.0f;  // cell heights, 0–16: how far the detail mesh may stray in height

    bool operator==(const NavMeshBuildSettings&) const = default;
};

// Empty when every field is within its range, else one line naming the first field that is not.
std::string NavMeshSettingsError(const NavMeshBuildSettings& settings);

// Placed on one object of a scene to give it a navigation mesh; a scene without one has none.
class NavMeshSettings : public Component, public NavMeshBuildSettings {
public:
    static constexpr const char* kTypeName = "NavMeshSettings";
    static void Describe(TypeBuilder<NavMeshSettings>& t);
};

}  // namespace holdout
