/*
 * Turns a triangle soup into a packed Detour tile in one pass through the Recast pipeline.
 * Settings and geometry are checked first, then the triangles become a voxel heightfield, walkable
 * regions, outlines, polygons and a height detail, each stage reading the results of earlier ones.
 * Every failure returns at once with a null mesh and a reason, and the smart pointers release the
 * Recast objects built so far.
 */
#include "platform/nav/nav_mesh_build.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace holdout {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// Beyond this the heightfield alone would take gigabytes.
constexpr int64_t kMaxGridCells = 16'000'000;
// Detour's default filter skips polygons without any flag, so walkable ones need a nonzero bit.
constexpr unsigned short kWalkableFlag = 1;

// Recast objects must go back through their own free functions; as a template argument, the
// function adds no size to the pointer.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// An empty string means the geometry can be used. Non-empty indices that are all in range also
// prove that there is at least one vertex, which later code relies on when it takes vertices[0].
std::string GeometryError(const TriangleSoup& geometry) {
    if (geometry.indices.empty()) return "the scene has no static geometry to walk on";
    if (geometry.indices.size() % 3 != 0) return "static geometry: index count is not a multiple of 3";
    for (int index : geometry.indices) {
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        if (index < 0 || static_cast<size_t>(index) >= geometry.vertices.size()) {
            return "static geometry: index " + std::to_string(index) + " is outside the vertex list";
        }
    }
    for (const Vec3& v : geometry.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "static geometry: a vertex is not a finite number";
        }
    }
    return {};
}

rcConfig RecastConfig(const NavMeshBuildSettings& s, const TriangleSoup& geometry) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounded up so that headroom is not underestimated, with Recast's minimum of 3 cells: height
    // 2 over cells of 0.25 gives 8, while 0.4 gives 2 and is raised to 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    // Rounded down so that the agent is not sent up a step it cannot climb: 0.9 over 0.25 gives 3
    // cells, not 4.
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    // Rounded up to keep the agent's full width clear of walls: 0.6 over 0.25 gives 3 cells.
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The setting is a side length in cells and Recast wants an area: 8 becomes 64 cells.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    // Detour cannot pack polygons with more vertices than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast treats spacings under one cell as "no sampling".
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), cfg.bmin, cfg.bmax);
    return cfg;
}

NavMeshBuildResult Failed(std::string why) { return {nullptr, std::move(why)}; }

}  // namespace

NavMeshBuildResult BuildNavMesh(const TriangleSoup& geometry, const NavMeshBuildSettings& settings) {
    if (std::string error = NavMeshSettingsError(settings); !error.empty()) return Failed(error);
    if (std::string error = GeometryError(geometry); !error.empty()) return Failed(error);

    rcConfig cfg = RecastConfig(settings, geometry);
    // In double: geometry far out would overflow any integer count.
    double cellsX = std::floor((static_cast<double>(cfg.bmax[0]) - cfg.bmin[0]) / cfg.cs) + 1;
    double cellsZ = std::floor((static_cast<double>(cfg.bmax[2]) - cfg.bmin[2]) / cfg.cs) + 1;
    // A grid of 4000 x 4000 just passes. The negated comparison also refuses a NaN product, which
    // a plain > would let through.
    if (!(cellsX * cellsZ <= static_cast<double>(kMaxGridCells))) {
        // Capped because converting a double beyond the range of long long is undefined.
        auto count = [](double cells) { return std::to_string(static_cast<long long>(std::min(cells, 1e15))); };
        return Failed("navigation mesh grid of " + count(cellsX) + " x " + count(cellsZ) +
                      " cells is too large: raise NavMeshSettings.cellSize or bring the geometry closer");
    }
    // Must follow the size check, since it stores the dimensions as ints.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's logging and timers; failures are reported through the returned
    // error instead.
    rcContext context(false);
    const float* vertices = &geometry.vertices[0].x;
    int vertexCount = static_cast<int>(geometry.vertices.size());
    const int* triangles = geometry.indices.data();
    int triangleCount = static_cast<int>(geometry.indices.size() / 3);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Failed("navigation mesh: out of memory for the heightfield");
    }
    // Triangles start as unwalkable and only those within the slope limit are marked. Steep ones
    // are still rasterised, so they block the way as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices, vertexCount, triangles, triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount, *solid,
                              cfg.walkableClimb)) {
        return Failed("navigation mesh: the static geometry could not be rasterised");
    }
    // This filter can make spans walkable, such as kerbs low enough to step on, while the next two
    // only take walkability away. Run after them, it could bring back ledges or low gaps they had
    // ruled out.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return Failed("navigation mesh: out of memory for the compact heightfield");
    }
    // The compact form replaces the solid one, so its memory is released before the later stages
    // allocate theirs.
    solid.reset();
    // The order matters: erosion pulls the surface in by the agent's radius, the distance field
    // measures what is left, and the regions grow from that field. The border size is 0 because
    // the whole mesh is a single tile.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Failed("navigation mesh: walkable regions could not be built");
    }
    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Failed("navigation mesh: region outlines could not be built");
    }
    PolyMesh polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polygons)) {
        return Failed("navigation mesh: too many polygons for one mesh: raise NavMeshSettings.cellSize");
    }
    if (polygons->npolys == 0) return Failed("navigation mesh: nothing in the static geometry is walkable");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact heightfield, which therefore has to live until here.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                          *detail)) {
        return Failed("navigation mesh: the height detail could not be built");
    }
    for (int i = 0; i < polygons->npolys; ++i) {
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    // The params only borrow the arrays of polygons and detail, so both must outlive the packing
    // call.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets Detour find polygons near a point without scanning the whole tile.
    params.buildBvTree = true;
    unsigned char* tile = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tile, &tileSize)) {
        return Failed("navigation mesh: the polygons could not be packed into a mesh");
    }
    auto mesh = std::make_shared<NavMeshData>();
    mesh->tile.assign(tile, tile + tileSize);
    mesh->polygonCount = polygons->npolys;
    // Detour allocated the buffer, so its own dtFree releases it once the bytes are copied.
    dtFree(tile);
    return {std::move(mesh), {}};
}

}  // namespace holdout
