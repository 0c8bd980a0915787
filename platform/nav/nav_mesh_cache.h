#pragma once

#include <string>

#include "platform/nav/nav_mesh_build.h"

namespace holdout {

// Recent builds kept for the whole process, so that reloading a scene does not build its
// mesh again. Bounded: the least recently used build goes first.
constexpr int kNavMeshCacheCapacity = 4;

// Where meshes are kept between runs: one file per name in folder, checked on every read
// against what the mesh is built from and against stamp.
struct NavMeshDiskCache {
    std::string folder;  // empty: none are kept
    std::string stamp;   // what else the meshes depend on, such as the content's version

    // $XDG_CACHE_HOME/holdout, else $HOME/.cache/holdout; empty if neither is set.
    static std::string DefaultFolder();
};

struct CachedNavMeshBuild {
    NavMeshBuildResult result;
    bool cacheHit = false;      // built before in this process
    bool readFromDisk = false;  // read back from the disk cache
    std::string diskProblem;    // why the disk cache was of no use, one line; empty when it was
};

// BuildNavMesh, unless the same geometry was built with the same settings recently. A hit
// neither builds nor logs; failures are not kept. With a disk cache and a name (a scene's),
// a mesh built in an earlier run is read back instead of built, and a built one is written
// there; a file that is stale, damaged or cannot be written only costs a build. Safe to call
// from several threads.
CachedNavMeshBuild BuildNavMeshCached(const TriangleSoup& geometry, const NavMeshBuildSettings& settings,
                                      const NavMeshDiskCache& disk = {}, const std::string& name = {});

// For tests and benchmarks that need a first build.
void ClearNavMeshCache();

}  // namespace holdout
