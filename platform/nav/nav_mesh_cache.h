#pragma once

#include "platform/nav/nav_mesh_build.h"

namespace holdout {

// Recent builds kept for the whole process, so that reloading a scene does not build its
// mesh again. Bounded: the least recently used build goes first.
constexpr int kNavMeshCacheCapacity = 4;

struct CachedNavMeshBuild {
    NavMeshBuildResult result;
    bool cacheHit = false;
};

// BuildNavMesh, unless the same geometry was built with the same settings recently. A hit
// neither builds nor logs; failures are not kept. Safe to call from several threads.
CachedNavMeshBuild BuildNavMeshCached(const TriangleSoup& geometry, const NavMeshBuildSettings& settings);

// For tests and benchmarks that need a first build.
void ClearNavMeshCache();

}  // namespace holdout
