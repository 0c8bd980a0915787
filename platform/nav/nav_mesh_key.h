#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/nav/nav_mesh_settings.h"
#include "platform/physics/static_geometry.h"

namespace holdout {

// What a built navigation mesh depends on: a mesh is used again only where all of it is equal.
struct NavMeshKey {
    uint64_t geometryHash = 0;
    uint64_t vertexCount = 0;
    uint64_t indexCount = 0;
    NavMeshBuildSettings settings;
    bool operator==(const NavMeshKey&) const = default;
};

NavMeshKey NavMeshKeyOf(const TriangleSoup& geometry, const NavMeshBuildSettings& settings);

// A fast 64-bit mix of the bytes onto hash: a check against accidents, not against forgery.
uint64_t HashBytes(uint64_t hash, const void* data, size_t size);
constexpr uint64_t kHashSeed = 0xCBF29CE484222325ull;

// The running program's build: its GNU build ID in hex, which changes with any change to its
// code or the way it was compiled; empty when it has none.
const std::string& ProgramBuildId();

}  // namespace holdout
