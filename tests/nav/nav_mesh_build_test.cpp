/*
 * Feeds the navigation mesh builder spoiled settings and geometry, then watches which calls the
 * in-memory cache answers. A refused build comes back as a null mesh plus an error text, so the
 * builder tests check both halves. The cache is reached through free functions and outlives a
 * single test, so the cache test empties it first. From there the order of its calls matters,
 * since each one changes which entry is the oldest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry.h"
#include "platform/nav/nav_mesh_cache.h"

namespace holdout::test {
namespace {

TEST(NavMeshBuild, OutOfRangeSettingsAreRefusedNamingTheField) {
    struct Case {
        void (*spoil)(NavMeshBuildSettings&);
        const char* field;
    };
    // Each case spoils one field of otherwise default settings, so the field named in the error
    // can only be the one changed.
    const Case cases[] = {
        {[](NavMeshBuildSettings& s) { s.cellSize = 0; }, "cellSize"},
        {[](NavMeshBuildSettings& s) { s.cellHeight = std::nanf(""); }, "cellHeight"},
        {[](NavMeshBuildSettings& s) { s.agentRadius = -1; }, "agentRadius"},
        {[](NavMeshBuildSettings& s) { s.agentMaxSlope = 90; }, "agentMaxSlope"},
        {[](NavMeshBuildSettings& s) { s.regionMinSize = 151; }, "regionMinSize"},
        {[](NavMeshBuildSettings& s) { s.edgeMaxError = 0; }, "edgeMaxError"},
    };
    // The defaults have to pass, or every refusal below could come from some other field.
    EXPECT_EQ(NavMeshSettingsError(NavMeshBuildSettings{}), "");
    for (const Case& c : cases) {
        NavMeshBuildSettings settings;
        c.spoil(settings);
        NavMeshBuildResult result = BuildNavMesh(GroundWithBox(), settings);
        EXPECT_EQ(result.mesh, nullptr) << c.field;
        EXPECT_NE(result.error.find(std::string("NavMeshSettings.") + c.field), std::string::npos) << result.error;
    }
}

TEST(NavMeshBuild, BrokenOrOversizedGeometryIsRefusedWithAReason) {
    TriangleSoup empty;
    TriangleSoup badIndex = GroundWithBox();
    // One past the last vertex: the ground's 4 and the box's 24 make 28, so valid indices run from
    // 0 to 27 and this one is 28.
    badIndex.indices.back() = static_cast<int>(badIndex.vertices.size());
    TriangleSoup notFinite = GroundWithBox();
    notFinite.vertices[0].y = std::numeric_limits<float>::infinity();
    TriangleSoup huge;
    AddGround(huge, 5000);  // 10 000 units across at 0.3: a hundred million cells
    for (TriangleSoup* soup : {&empty, &badIndex, &notFinite, &huge}) {
        NavMeshBuildResult result = BuildNavMesh(*soup, {});
        EXPECT_EQ(result.mesh, nullptr);
        EXPECT_FALSE(result.error.empty());
    }
    TriangleSoup ramp;  // rising 5 over 10: 26.6 degrees
    ramp.vertices = {{0, 0, 0}, {0, 5, 10}, {10, 5, 10}, {10, 0, 0}};
    ramp.indices = {0, 1, 2, 0, 2, 3};
    NavMeshBuildSettings settings;
    // Below the ramp's 26.6 degrees, so no surface is left to walk on; at 35 the same triangles
    // give a mesh.
    settings.agentMaxSlope = 20;
    NavMeshBuildResult result = BuildNavMesh(ramp, settings);
    EXPECT_EQ(result.mesh, nullptr);
    EXPECT_NE(result.error.find("walkable"), std::string::npos) << result.error;
    settings.agentMaxSlope = 35;
    EXPECT_NE(BuildNavMesh(ramp, settings).mesh, nullptr);
}

TEST(NavMeshCache, SameInputHitsChangedInputMissesOldestGoesFirst) {
    ClearNavMeshCache();
    TriangleSoup soup = GroundWithBox();
    NavMeshBuildSettings settings;
    CachedNavMeshBuild first = BuildNavMeshCached(soup, settings);
    ASSERT_NE(first.result.mesh, nullptr) << first.result.error;
    EXPECT_FALSE(first.cacheHit);
    CachedNavMeshBuild again = BuildNavMeshCached(soup, settings);
    EXPECT_TRUE(again.cacheHit);
    // The same pointer, not an equal copy: a hit hands out the mesh already built.
    EXPECT_EQ(again.result.mesh, first.result.mesh);

    TriangleSoup moved = soup;
    moved.vertices.back().x += 0.5f;
    EXPECT_FALSE(BuildNavMeshCached(moved, settings).cacheHit);
    NavMeshBuildSettings wider = settings;
    wider.agentRadius = 0.6f;
    EXPECT_FALSE(BuildNavMeshCached(soup, wider).cacheHit);
    // This hit also makes the original the most recently used entry, so it takes a full capacity
    // of new builds to push it out.
    EXPECT_TRUE(BuildNavMeshCached(soup, settings).cacheHit);

    // Fill the cache with other builds: the original is the least recently used and goes.
    for (int i = 0; i < kNavMeshCacheCapacity; ++i) {
        NavMeshBuildSettings other = settings;
        other.agentHeight = 1.0f + 0.1f * static_cast<float>(i);
        EXPECT_FALSE(BuildNavMeshCached(soup, other).cacheHit);
    }
    EXPECT_FALSE(BuildNavMeshCached(soup, settings).cacheHit);
    // Failures are not kept.
    NavMeshBuildSettings broken = settings;
    broken.cellSize = 0;
    // The first refusal would fill the cache if failures were stored, and the identical call after
    // it would then be a hit.
    BuildNavMeshCached(soup, broken);
    EXPECT_FALSE(BuildNavMeshCached(soup, broken).cacheHit);
}

}  // namespace
}  // namespace holdout::test
