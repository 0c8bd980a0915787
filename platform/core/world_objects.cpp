// The World's objects: creation, waking, activation, destruction, look-ups and messages.
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/world_records.h"

namespace holdout {

// An index comes from the free list before the table grows. The generation is not touched here:
// ReleaseDestroyed raised it when the index came back, so slot 3, first used as {3, 1}, returns as
// {3, 2} and old ids stay dead. The object is listed at once, in objects_ and under its parent,
// but is neither attached nor in the name index until WakeRoots.
Object* World::NewObject(std::string name, Object* parent) {
    uint32_t index;
    if (!freeObjectSlots_.empty()) {
        index = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(objectSlots_.size());
        objectSlots_.emplace_back();
    }
    ObjectSlot& slot = objectSlots_[index];
    slot.object = std::make_unique<Object>(*this, SlotId{index, slot.generation}, nextObjectSequence_++,
                                           std::move(name));
    Object* object = slot.object.get();
    objects_.push_back(object);
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    }
    return object;
}

Object* World::CreateDormantObject(std::string name, Object* parent) { return NewObject(std::move(name), parent); }

Object* World::CreateObject(std::string name, Object* parent) {
    Object* object = NewObject(std::move(name), parent);
    // Under a parent not yet attached the new object stays dormant too, and wakes when WakeRoots
    // reaches it through that parent.
    if (!parent || parent->attached_) WakeRoots({object});
    return object;
}

// The slot keeps a bare pointer, as the object's components_ owns the component. type_ must be set
// before this call, since its hooks choose the frame lists.
void World::RegisterComponent(Component& component) {
    uint32_t index;
    if (!freeComponentSlots_.empty()) {
        index = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(componentSlots_.size());
        componentSlots_.emplace_back();
    }
    ComponentSlot& slot = componentSlots_[index];
    slot.component = &component;
    component.id_ = SlotId{index, slot.generation};
    componentIndex_.Register(component);
    const FrameHooks& hooks = component.type_->hooks;
    if (hooks.fixedUpdate) fixedUpdaters_.push_back(&component);
    if (hooks.update) updaters_.push_back(&component);
    if (hooks.gui) guiDrawers_.push_back(&component);
    pendingStart_.push_back(&component);
    startsPending_ = true;
}

// Null for an index past the table, an outdated generation, or an object marked destroyed but not
// yet released, so an id stops resolving as soon as DestroyTree marks its object.
Object* World::Resolve(SlotId id) const {
    if (id.index >= objectSlots_.size()) return nullptr;
    const ObjectSlot& slot = objectSlots_[id.index];
    if (slot.generation != id.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object.get();
}

Component* World::ResolveComponent(SlotId id) const {
    if (id.index >= componentSlots_.size()) return nullptr;
    const ComponentSlot& slot = componentSlots_[id.index];
    if (slot.generation != id.generation || !slot.component || slot.component->destroyed_) return nullptr;
    return slot.component;
}

void World::WakeRoots(const std::vector<Object*>& roots) {
    // First every object of the trees takes its place and activity, then the hooks run.
    std::vector<Object*> order;
    auto collect = [&](auto& self, Object& o, bool parentActive) -> void {
        if (o.destroyed_) return;
        o.attached_ = true;
        SetActiveInHierarchy(o, parentActive && o.activeSelf_);
        if (o.activeInHierarchy_) {
            for (auto& c : o.components_) {
                c->awake_ = true;
                c->RefreshLive();
            }
        }
        order.push_back(&o);
        for (Object* child : o.children_) self(self, *child, o.activeInHierarchy_);
    };
    for (Object* root : roots) collect(collect, *root, !root->parent_ || root->parent_->activeInHierarchy_);
    for (Object* o : order) {
        // An earlier Awake or OnEnable may have switched this object off since it was collected.
        if (!o->activeInHierarchy_) continue;
        // Index loop: Awake may add components to its own object.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awake_ || c.destroyed_) continue;
            c.Awake();
            if (c.live_ && !c.destroyed_) c.OnEnable();
        }
    }
}

void World::RefreshActive(Object& object, bool parentActive) {
    bool active = parentActive && object.activeSelf_;
    // Children depend on this result, so when it is unchanged the subtree is left alone. With
    // activeSelf_ false, turning the parent on gives false again, and nothing below wakes.
    if (active == object.activeInHierarchy_) return;
    SetActiveInHierarchy(object, active);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (active) {
            if (!c.awake_) {
                c.awake_ = true;
                c.RefreshLive();
                c.Awake();
                if (c.live_ && !c.destroyed_) c.OnEnable();
            } else {
                EnableComponent(c);
            }
        } else {
            DisableComponent(c);
        }
    }
    if (!active) StopRoutinesOf(object);
    // Copied because hooks below may add or remove children. Pointers in the copy stay valid,
    // since destroyed objects are freed only in ReleaseDestroyed.
    std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        // The flag is read afresh for each child, as a hook may have switched this object back
        // meanwhile.
        if (!child->destroyed_) RefreshActive(*child, object.activeInHierarchy_);
    }
}

// Flag and objectIndex_ change together here, so the name and tag look-ups find active objects
// only. The early return keeps an object from being added or removed twice.
void World::SetActiveInHierarchy(Object& object, bool active) {
    if (object.activeInHierarchy_ == active) return;
    object.activeInHierarchy_ = active;
    if (active) {
        objectIndex_.Add(object);
    } else {
        objectIndex_.Remove(object);
    }
}

void World::EnableComponent(Component& c) {
    bool wasLive = c.live_;
    c.RefreshLive();
    if (c.live_ && !wasLive) c.OnEnable();
}

void World::DisableComponent(Component& c) {
    bool wasLive = c.live_;
    // Cleared before the hook, so OnDisable already sees the component as not live, and a nested
    // disable does not call it again.
    c.SetLive(false);
    if (wasLive) c.OnDisable();
}

Object* World::Instantiate(const TemplateRef& source, Vec3 position, Quat rotation) {
    if (!source) return nullptr;
    Object* root = source->Build(*this);
    if (!root) return nullptr;
    // Placed before waking, so that Awake and OnEnable see the requested position and rotation.
    root->SetLocalPosition(position);
    root->SetLocalRotation(rotation);
    WakeRoots({root});
    return root;
}

Object* World::Instantiate(const TemplateRef& source) {
    if (!source) return nullptr;
    Object* root = source->Build(*this);
    if (root) WakeRoots({root});
    return root;
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds > 0) {
        // Ids are queued, not a pointer: if the object goes earlier by another way, the due
        // destroy resolves to null and does nothing. At time_ 10 a delay of 2.5 is due at 12.5;
        // zero or less destroys at once.
        delayedDestroys_.push_back({object->Id(), {}, time_ + delaySeconds});
        return;
    }
    DestroyTree(*object);
}

// Marks the tree and runs its hooks but frees nothing, so pointers to it stay readable until
// ReleaseDestroyed.
void World::DestroyTree(Object& object) {
    if (object.destroyed_) return;
    object.NoteDeparture();
    if (object.activeInHierarchy_) {
        // Disable handling first, as a deactivation would, over the whole tree.
        object.activeSelf_ = false;
        // With activeSelf_ cleared, passing true still gives inactive, which sends RefreshActive
        // down its disabling path and takes the tree out of the index.
        RefreshActive(object, true);
    }
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // A hook may have destroyed this one already; a second entry in destroyedObjects_ would
        // release its slot twice.
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        StopRoutinesOf(*o);
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            bool wasAwake = c.awake_;
            c.destroyed_ = true;
            c.SetLive(false);
            // destroyed_ is set before the hook, so a component that destroys itself from
            // OnDestroy returns at once. One that never woke gets no OnDestroy.
            if (wasAwake) c.OnDestroy();
        }
        destroyedObjects_.push_back(o);
        for (Object* child : o->children_) stack.push_back(child);
    }
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component || component->destroyed_) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({component->GetObject().Id(), component->Id(), time_ + delaySeconds});
        return;
    }
    DestroyComponentNow(*component);
}

void World::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    StopRoutines(c);
    bool wasAwake = c.awake_;
    c.destroyed_ = true;
    if (wasAwake) c.OnDestroy();
    destroyedComponents_.push_back(&c);
}

void World::KeepAcrossLoads(Object* object) {
    // Set on the root because ClearScene looks only at roots, so keeping a child keeps its whole
    // tree.
    if (object && !object->destroyed_) object->Root()->keepAcrossLoads_ = true;
}

void World::SkipUpdates(Component& component) {
    component.skipsUpdates_ = true;
    updatersSkipped_ = true;
}

// Must run when no caller still walks the lists or holds a pointer to something destroyed. The
// lists drop their pointers first, then the slots are given up, and the memory goes last.
void World::ReleaseDestroyed() {
    // Dropped here, outside every loop over the list, so that no loop loses its place.
    if (updatersSkipped_) {
        std::erase_if(updaters_, [](const Component* c) { return c->skipsUpdates_; });
        updatersSkipped_ = false;
    }
    if (destroyedObjects_.empty() && destroyedComponents_.empty()) return;
    auto gone = [](Component* c) { return c->destroyed_; };
    std::erase_if(fixedUpdaters_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(guiDrawers_, gone);
    std::erase_if(pendingStart_, gone);
    std::erase_if(objects_, [](Object* o) { return o->destroyed_; });

    std::vector<std::unique_ptr<Component>> doomedComponents;
    for (Component* c : destroyedComponents_) {
        Object& owner = c->GetObject();
        if (owner.destroyed_) continue;  // goes with its object
        auto& list = owner.components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            doomedComponents.push_back(std::move(*it));
            list.erase(it);
        }
    }
    std::vector<std::unique_ptr<Object>> doomedObjects;
    for (Object* o : destroyedObjects_) {
        // A parent destroyed in the same batch is still in memory here, since doomedObjects frees
        // nothing before the end, so its flag can be read. Its own list needs no repair.
        if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
        ObjectSlot& slot = objectSlots_[o->id_.index];
        doomedObjects.push_back(std::move(slot.object));
        ++slot.generation;
        freeObjectSlots_.push_back(o->id_.index);
    }
    auto releaseComponentSlot = [&](Component& c) {
        ComponentSlot& slot = componentSlots_[c.id_.index];
        slot.component = nullptr;
        ++slot.generation;
        freeComponentSlots_.push_back(c.id_.index);
    };
    // Joins components destroyed singly with those that go with their objects. The first loop left
    // out components of destroyed objects, so the two sets do not overlap and each slot is freed
    // once.
    std::vector<Component*> released;
    for (auto& c : doomedComponents) {
        if (c) released.push_back(c.get());
    }
    for (auto& o : doomedObjects) {
        for (auto& c : o->components_) released.push_back(c.get());
    }
    componentIndex_.Release(released);
    for (Component* c : released) releaseComponentSlot(*c);
    destroyedObjects_.clear();
    destroyedComponents_.clear();
    doomedComponents.clear();
    doomedObjects.clear();
}

Object* World::Find(std::string_view name) const { return objectIndex_.FirstNamed(name); }

Object* World::FindWithTag(std::string_view tag) const { return objectIndex_.FirstTagged(tag); }

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const { return objectIndex_.AllTagged(tag); }

std::vector<Object*> World::RootObjects() const {
    std::vector<Object*> roots;
    for (Object* o : objects_) {
        if (!o->destroyed_ && !o->parent_) roots.push_back(o);
    }
    return roots;
}

std::vector<Object*> World::AllObjects() const {
    std::vector<Object*> live;
    for (Object* o : objects_) {
        if (!o->destroyed_) live.push_back(o);
    }
    return live;
}

int World::SendMessage(Object& object, std::string_view name, MessageArg arg) {
    std::vector<Component*> targets;
    // Copied first, as a receiver may add components and move the list. Late additions miss this
    // message, and one destroyed by an earlier receiver is not counted: of three that would
    // receive it, the first destroying the second, 2 are delivered. Disabled components receive it
    // too.
    for (auto& c : object.components_) targets.push_back(c.get());
    int delivered = 0;
    for (Component* c : targets) {
        if (c->destroyed_) continue;
        auto receiver = c->type_->receivers.find(name);
        if (receiver == c->type_->receivers.end()) continue;
        receiver->second(*c, arg);
        ++delivered;
    }
    return delivered;
}

}  // namespace holdout
