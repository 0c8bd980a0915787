#pragma once

#include <memory>
#include <string>

#include "platform/nav/nav_mesh_build.h"
#include "platform/nav/nav_mesh_key.h"

namespace holdout {

// A built navigation mesh kept in a file between runs, with everything it was built from:
// the key, and a stamp for what the key cannot see (the program's build, the content's version).
struct NavMeshFileRead {
    enum class State { Read, Missing, Stale, Unreadable };
    State state = State::Missing;
    std::shared_ptr<const NavMeshData> mesh;  // when Read
    std::string problem;                      // when Stale or Unreadable: why, a few words
};

// Read only when the file holds a whole, unchanged mesh built from key and stamp.
NavMeshFileRead ReadNavMeshFile(const std::string& path, const NavMeshKey& key, const std::string& stamp);

// Written beside the file, then renamed over it: a reader sees the old file or the new one,
// never half of one. Empty when written, else why not.
std::string WriteNavMeshFile(const std::string& path, const NavMeshKey& key, const std::string& stamp,
                             const NavMeshData& mesh);

}  // namespace holdout
