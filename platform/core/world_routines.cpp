// The World's routines and delayed calls (and delayed destroys): started, resumed when due, stopped.
#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/prefetch.h"
#include "platform/core/world_records.h"

namespace holdout {

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle || owner.destroyed_ || !owner.object_->activeInHierarchy_) {
        if (handle) handle.destroy();
        return {};
    }
    uint64_t id = nextRoutineId_++;
    routines_.push_back({id, handle, owner.id_, true, 0, frameCount_, true, false});
    handle.resume();
    // The vector may have grown during the first step.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.id == id; });
    it->running = false;
    if (it->cancelled || handle.done()) {
        handle.destroy();
        it->handle = {};
        return {};
    }
    auto& promise = handle.promise();
    it->waitFrame = promise.wait != Routine::promise_type::Wait::Seconds;
    it->wakeTime = time_ + promise.seconds;
    it->suspendedFrame = frameCount_;
    return {id};
}

void World::StopRoutine(RoutineHandle handle) {
    for (RunningRoutine& r : routines_) {
        if (r.id != handle.id || !r.handle) continue;
        r.cancelled = true;
        if (!r.running) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void World::StopRoutines(const Component& owner) {
    for (RunningRoutine& r : routines_) {
        if (r.owner == owner.id_ && r.handle) StopRoutine({r.id});
    }
}

void World::StopRoutinesOf(const Object& object) {
    for (const auto& c : object.components_) StopRoutines(*c);
}

void World::Invoke(Component& owner, std::string_view operation, float delaySeconds) {
    auto found = owner.type_->operations.find(operation);
    if (found == owner.type_->operations.end()) {
        log_.Warning("no operation '" + std::string(operation) + "' on " + owner.type_->name + " to invoke");
        return;
    }
    // A delay that is not a number is due at once, as one in the past is.
    const double due = std::isnan(delaySeconds) ? -INFINITY : time_ + delaySeconds;
    delayedCalls_.push_back({owner.id_, &found->first, &found->second, due, nextCallSequence_++});
    std::push_heap(delayedCalls_.begin(), delayedCalls_.end(), DelayedCall::Later{});
}

void World::CancelInvoke(const Component& owner, std::string_view operation) {
    const size_t before = delayedCalls_.size();
    std::erase_if(delayedCalls_, [&](const DelayedCall& call) {
        return call.owner == owner.id_ && (operation.empty() || *call.operation == operation);
    });
    if (delayedCalls_.size() == before) return;
    std::make_heap(delayedCalls_.begin(), delayedCalls_.end(), DelayedCall::Later{});
}

void World::RunRoutines() {
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle || routines_[i].cancelled) continue;
        if (!ResolveComponent(routines_[i].owner)) {
            StopRoutine({routines_[i].id});
            continue;
        }
        bool due = frameCount_ > routines_[i].suspendedFrame &&
                   (routines_[i].waitFrame || time_ >= routines_[i].wakeTime);
        if (!due) continue;
        Routine::Handle handle = routines_[i].handle;
        routines_[i].running = true;
        handle.resume();
        RunningRoutine& r = routines_[i];
        r.running = false;
        if (r.cancelled || handle.done()) {
            handle.destroy();
            r.handle = {};
            continue;
        }
        auto& promise = handle.promise();
        r.waitFrame = promise.wait != Routine::promise_type::Wait::Seconds;
        r.wakeTime = time_ + promise.seconds;
        r.suspendedFrame = frameCount_;
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

// The calls due in one frame are mostly those of many enemies alike, scattered in memory: the
// owners' slots are asked for some calls ahead, and the owners once their slots are in.
void World::PrefetchOwner(const std::vector<DelayedCall>& due, size_t i) const {
    constexpr size_t kSlotsAhead = 8, kOwnersAhead = 4;
    if (i + kSlotsAhead < due.size() && due[i + kSlotsAhead].owner.index < componentSlots_.size()) {
        Prefetch(&componentSlots_[due[i + kSlotsAhead].owner.index]);
    }
    if (i + kOwnersAhead < due.size() && due[i + kOwnersAhead].owner.index < componentSlots_.size()) {
        Prefetch(componentSlots_[due[i + kOwnersAhead].owner.index].component);
    }
}

void World::RunDelayedCalls() {
    // Taken off the heap in the order they run (by when due, then by when asked for) before
    // any runs: calls asked for meanwhile wait for the next frame.
    std::vector<DelayedCall>& due = dueCalls_;
    due.clear();
    while (!delayedCalls_.empty() && delayedCalls_.front().due <= time_) {
        std::pop_heap(delayedCalls_.begin(), delayedCalls_.end(), DelayedCall::Later{});
        due.push_back(delayedCalls_.back());
        delayedCalls_.pop_back();
    }
    for (size_t i = 0; i < due.size(); ++i) {
        PrefetchOwner(due, i);
        if (Component* owner = ResolveComponent(due[i].owner)) (*due[i].run)(*owner);
    }
}

// Due destroys are marked here; the objects go at the end of the frame (ReleaseDestroyed).
void World::RunDelayedDestroys() {
    std::vector<DelayedDestroy> destroys;
    std::erase_if(delayedDestroys_, [&](DelayedDestroy& d) {
        if (d.due > time_) return false;
        destroys.push_back(d);
        return true;
    });
    for (DelayedDestroy& d : destroys) {
        if (d.component.generation != 0) {
            Destroy(ResolveComponent(d.component));
        } else {
            Destroy(Resolve(d.object));
        }
    }
}

}  // namespace holdout
