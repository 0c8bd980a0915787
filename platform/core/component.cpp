/*
 * Keeps a component's live flag in step with its state and passes routine and timing calls on to
 * its world. A change of the flag goes into the world's index, and a component not yet started
 * also marks the world as having starts to run. References hold a world and a slot id and are
 * resolved at each use, which lets event firing pass over objects that are gone.
 */
#include "platform/core/component.h"

#include "platform/core/world.h"

namespace holdout {

World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::RefreshLive() { SetLive(enabled_ && awake_ && !destroyed_ && object_->ActiveInHierarchy()); }

void Component::SetLive(bool live) {
    if (live_ == live) return;
    live_ = live;
    World& world = GetWorld();
    world.componentIndex_.SetLive(*this, live);
    // started_ is still false for a component disabled before its Start ran, so the request is
    // raised again when it next becomes live.
    if (live && !started_) world.startsPending_ = true;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The hooks run after the flag and the index are updated, and only if liveness changed.
    // Enabling a component on an inactive object sets enabled_ but calls nothing.
    bool wasLive = live_;
    RefreshLive();
    if (live_ && !wasLive) OnEnable();
    if (!live_ && wasLive) OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string_view name) {
    auto found = type_->routines.find(name);
    if (found == type_->routines.end()) {
        GetWorld().GetLog().Warning("no routine '" + std::string(name) + "' on " + type_->name);
        return {};
    }
    return StartRoutine(found->second(*this));
}

void Component::SkipUpdates() { GetWorld().SkipUpdates(*this); }

void Component::StopRoutine(RoutineHandle handle) { GetWorld().StopRoutine(handle); }

void Component::StopAllRoutines() { GetWorld().StopRoutines(*this); }

void Component::Invoke(std::string_view operation, float delaySeconds) {
    GetWorld().Invoke(*this, operation, delaySeconds);
}

void Component::CancelInvoke(std::string_view operation) { GetWorld().CancelInvoke(*this, operation); }

ObjectRef::ObjectRef(const Object* object) {
    if (object) {
        world_ = &object->GetWorld();
        id_ = object->Id();
    }
}

Object* ObjectRef::Get() const { return world_ ? world_->Resolve(id_) : nullptr; }

Component* ResolveComponent(World* world, SlotId id) { return world ? world->ResolveComponent(id) : nullptr; }

void EventList::Fire() const {
    // Listeners must not be added or removed while this loop runs.
    for (const EventListener& listener : listeners) {
        Object* target = listener.target.Get();
        if (!target) continue;
        for (const auto& c : target->Components()) {
            if (c->IsDestroyed() || c->Type().name != listener.component) continue;
            auto op = c->Type().operations.find(listener.operation);
            if (op != c->Type().operations.end()) op->second(*c);
            // One component per listener, the first with that type name. Stopping here also avoids
            // walking on through a component list that the operation may have changed.
            break;
        }
    }
}

}  // namespace holdout
