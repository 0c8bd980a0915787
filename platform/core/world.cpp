/*
 * Builds and tears down a World and keeps its systems in a list searched by type; adding a type
 * twice, or asking for one never added, prints a message and aborts.
 */
#include "platform/core/world.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/world_records.h"

namespace holdout {

World::World(uint64_t seed) : random_(seed) {}

World::~World() {
    // Objects go first, while the systems still exist; RootObjects() returns its own vector, so
    // the loop doesn't walk objects_ itself.
    for (Object* root : RootObjects()) DestroyTree(*root);
    ReleaseDestroyed();
    for (RunningRoutine& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
    // Systems go in reverse order of creation: later ones may lean on earlier ones.
    while (!systems_.empty()) systems_.pop_back();
}

System* World::FindSystem(std::type_index type) const {
    for (auto& [t, system] : systems_) {
        // Exact match on the type given to Add: a system added as a derived type isn't found by
        // its base.
        if (t == type) return system.get();
    }
    return nullptr;
}

void World::AddSystem(const std::type_info& type, std::unique_ptr<System> system) {
    if (FindSystem(std::type_index(type))) {
        std::string name = DemangledName(type);
        std::fprintf(stderr, "World::Add<%s>: this world has a %s system already; each is added once, at set-up\n",
                     name.c_str(), name.c_str());
        std::abort();
    }
    systems_.emplace_back(std::type_index(type), std::move(system));
}

void World::MissingSystem(const std::type_info& type) {
    std::string name = DemangledName(type);
    std::fprintf(
        stderr,
        "World::Get<%s>: this world has no %s system; add it at set-up (AddEngineSystems, or Add<%s>() for a test)\n",
        name.c_str(), name.c_str(), name.c_str());
    // Must not return: Get() has no value to give after this call.
    std::abort();
}

}  // namespace holdout
