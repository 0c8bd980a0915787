#pragma once

// The World's bookkeeping records, shared by the files that implement it.
#include <functional>
#include <string>

#include "platform/core/world.h"

namespace holdout {

struct World::ObjectSlot {
    std::unique_ptr<Object> object;
    uint32_t generation = 1;
};

struct World::ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
};

struct World::RunningRoutine {
    uint64_t id = 0;
    Routine::Handle handle;
    SlotId owner;
    bool waitFrame = true;  // otherwise wait until wakeTime
    double wakeTime = 0;
    uint64_t suspendedFrame = 0;
    bool running = false;
    bool cancelled = false;
};

// Plain values, cheap to move about the heap: the operation's name and function are those of
// the owner's type description, which outlives every world.
struct World::DelayedCall {
    SlotId owner;
    const std::string* operation = nullptr;
    const std::function<void(Component&)>* run = nullptr;
    double due = 0;
    uint64_t sequence = 0;

    // Later ones first: delayedCalls_ is a heap with the next call due on top.
    struct Later {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };
};

struct World::DelayedDestroy {
    SlotId object;
    SlotId component;  // generation 0: the whole object
    double due = 0;
};

template <class... Args>
void World::RunSystems(void (System::*hook)(Args...), Args... args) {
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].second.get()->*hook)(args...);
}

}  // namespace holdout
