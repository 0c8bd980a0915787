/*
 * Finds or builds the navigation mesh for a geometry and its settings, trying memory first, then a
 * file on disk, then a fresh build. A key computed from both inputs identifies the mesh in memory
 * and is also handed to the file reader and writer. Meshes read or built are remembered in one
 * process-wide list behind a mutex, and disk trouble is reported beside the result without failing
 * it.
 */
#include "platform/nav/nav_mesh_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/nav/nav_mesh_file.h"
#include "platform/nav/nav_mesh_key.h"

namespace holdout {
namespace {

struct CacheEntry {
    NavMeshKey key;
    std::shared_ptr<const NavMeshData> mesh;
};

// Most recently used first.
struct Cache {
    std::mutex mutex;
    std::vector<CacheEntry> entries;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

void Remember(const NavMeshKey& key, std::shared_ptr<const NavMeshData> mesh) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // Dropping the last entry evicts the least recently used; callers still holding that mesh keep
    // it alive through their shared pointer.
    cache.entries.insert(cache.entries.begin(), {key, std::move(mesh)});
    if (cache.entries.size() > static_cast<size_t>(kNavMeshCacheCapacity)) cache.entries.pop_back();
}

// A name of any characters as a file name: its hash.
std::string FileFor(const NavMeshDiskCache& disk, const std::string& name) {
    // 16 hex digits and the terminating null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(HashBytes(kHashSeed, name.data(), name.size())));
    return disk.folder + "/navmesh-" + hex + ".bin";
}

}  // namespace

std::string NavMeshDiskCache::DefaultFolder() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/') return std::string(cacheHome) + "/holdout";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.cache/holdout";
    return {};
}

CachedNavMeshBuild BuildNavMeshCached(const TriangleSoup& geometry, const NavMeshBuildSettings& settings,
                                      const NavMeshDiskCache& disk, const std::string& name) {
    NavMeshKey key = NavMeshKeyOf(geometry, settings);
    {
        Cache& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        auto found = std::find_if(cache.entries.begin(), cache.entries.end(),
                                  [&](const CacheEntry& e) { return e.key == key; });
        if (found != cache.entries.end()) {
            // Moves the hit to the front and shifts those before it back by one: with A B C, a hit
            // on C gives C A B. After this, found no longer points at the hit, hence front()
            // below.
            std::rotate(cache.entries.begin(), found, found + 1);
            return {{cache.entries.front().mesh, {}}, true, false, {}};
        }
    }
    CachedNavMeshBuild built;
    // An empty folder or name turns the disk cache off.
    const bool onDisk = !disk.folder.empty() && !name.empty();
    const std::string file = onDisk ? FileFor(disk, name) : std::string();
    const std::string stamp = disk.stamp + "\n" + ProgramBuildId();
    if (onDisk) {
        NavMeshFileRead read = ReadNavMeshFile(file, key, stamp);
        if (read.mesh) {
            // Remember copies the pointer, so it has to come before the move that empties
            // read.mesh.
            Remember(key, read.mesh);
            built.result.mesh = std::move(read.mesh);
            built.readFromDisk = true;
            return built;
        }
        if (!read.problem.empty()) built.diskProblem = file + ": " + read.problem + ", so it is built again";
    }
    // Built outside the lock: another thread may build the same mesh meanwhile, which costs
    // time but not correctness.
    built.result = BuildNavMesh(geometry, settings);
    // Failures are not remembered, so the next call tries again.
    if (!built.result.mesh) return built;
    Remember(key, built.result.mesh);
    if (onDisk) {
        std::string notWritten = WriteNavMeshFile(file, key, stamp, *built.result.mesh);
        // A problem met while reading is kept over one met while writing.
        if (!notWritten.empty() && built.diskProblem.empty()) {
            built.diskProblem = file + ": cannot be written (" + notWritten + ")";
        }
    }
    return built;
}

// Empties memory only; files on disk stay.
void ClearNavMeshCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
}

}  // namespace holdout
