// The World's routines and delayed calls (and delayed destroys): started, resumed when due, stopped.
#include "platform/core/world.h"

#include <algorithm>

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
    if (owner.type_->operations.find(operation) == owner.type_->operations.end()) {
        log_.Warning("no operation '" + std::string(operation) + "' on " + owner.type_->name + " to invoke");
        return;
    }
    delayedCalls_.push_back({owner.id_, std::string(operation), time_ + delaySeconds, nextCallSequence_++});
}

void World::CancelInvoke(const Component& owner, std::string_view operation) {
    std::erase_if(delayedCalls_, [&](const DelayedCall& call) {
        return call.owner == owner.id_ && (operation.empty() || call.operation == operation);
    });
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

void World::RunDelayedCalls() {
    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](DelayedCall& call) {
        if (call.due > time_) return false;
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
    for (DelayedCall& call : due) {
        Component* owner = ResolveComponent(call.owner);
        if (!owner) continue;
        auto op = owner->type_->operations.find(call.operation);
        op->second(*owner);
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
