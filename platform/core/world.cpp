#include "platform/core/world.h"

#include "platform/core/world_records.h"

namespace holdout {

World::World(uint64_t seed) : random_(seed) {}

World::~World() {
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
        if (t == type) return system.get();
    }
    return nullptr;
}

}  // namespace holdout
