#include "platform/nav/nav_mesh_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace holdout {
namespace {

// Every member is four bytes wide, so the struct has no padding to hash.
static_assert(sizeof(NavMeshBuildSettings) % 4 == 0);

struct CacheKey {
    uint64_t hash = 0;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    NavMeshBuildSettings settings;
    bool operator==(const CacheKey&) const = default;
};

struct CacheEntry {
    CacheKey key;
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

uint64_t HashBytes(uint64_t hash, const void* data, size_t size) {
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * kMultiplier;
    return hash ^ (hash >> 32);
}

CacheKey KeyOf(const TriangleSoup& geometry, const NavMeshBuildSettings& settings) {
    uint64_t hash = HashBytes(0xCBF29CE484222325ull, geometry.vertices.data(), geometry.vertices.size() * sizeof(Vec3));
    hash = HashBytes(hash, geometry.indices.data(), geometry.indices.size() * sizeof(int));
    hash = HashBytes(hash, &settings, sizeof(settings));
    return {hash, geometry.vertices.size(), geometry.indices.size(), settings};
}

}  // namespace

CachedNavMeshBuild BuildNavMeshCached(const TriangleSoup& geometry, const NavMeshBuildSettings& settings) {
    CacheKey key = KeyOf(geometry, settings);
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        auto found = std::find_if(cache.entries.begin(), cache.entries.end(),
                                  [&](const CacheEntry& e) { return e.key == key; });
        if (found != cache.entries.end()) {
            std::rotate(cache.entries.begin(), found, found + 1);
            return {{cache.entries.front().mesh, {}}, true};
        }
    }
    // Built outside the lock: another thread may build the same mesh meanwhile, which costs
    // time but not correctness.
    NavMeshBuildResult built = BuildNavMesh(geometry, settings);
    if (built.mesh) {
        std::lock_guard lock(cache.mutex);
        cache.entries.insert(cache.entries.begin(), {key, built.mesh});
        if (cache.entries.size() > static_cast<size_t>(kNavMeshCacheCapacity)) cache.entries.pop_back();
    }
    return {std::move(built), false};
}

void ClearNavMeshCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.entries.clear();
}

}  // namespace holdout
