#include "platform/core/world.h"

#include <algorithm>
#include <cmath>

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

struct World::DelayedCall {
    SlotId owner;
    std::string operation;
    double due = 0;
    uint64_t sequence = 0;
};

struct World::DelayedDestroy {
    SlotId object;
    SlotId component;  // generation 0: the whole object
    double due = 0;
};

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

// --- objects ---------------------------------------------------------------------------------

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
    slot.object = std::make_unique<Object>(*this, SlotId{index, slot.generation}, std::move(name));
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
    if (!parent || parent->attached_) WakeRoots({object});
    return object;
}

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
    components_.push_back(&component);
    const FrameHooks& hooks = component.type_->hooks;
    if (hooks.fixedUpdate) fixedUpdaters_.push_back(&component);
    if (hooks.update) updaters_.push_back(&component);
    if (hooks.gui) guiDrawers_.push_back(&component);
    pendingStart_.push_back(&component);
}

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
        o.activeInHierarchy_ = parentActive && o.activeSelf_;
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
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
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
    std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (!child->destroyed_) RefreshActive(*child, object.activeInHierarchy_);
    }
}

void World::EnableComponent(Component& c) {
    bool wasLive = c.live_;
    c.RefreshLive();
    if (c.live_ && !wasLive) c.OnEnable();
}

void World::DisableComponent(Component& c) {
    bool wasLive = c.live_;
    c.live_ = false;
    if (wasLive) c.OnDisable();
}

Object* World::Instantiate(const TemplateRef& source, Vec3 position, Quat rotation) {
    if (!source) return nullptr;
    Object* root = source->Build(*this);
    if (!root) return nullptr;
    root->localPosition = position;
    root->localRotation = rotation;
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
        delayedDestroys_.push_back({object->Id(), {}, time_ + delaySeconds});
        return;
    }
    DestroyTree(*object);
}

void World::DestroyTree(Object& object) {
    if (object.destroyed_) return;
    if (object.activeInHierarchy_) {
        // Disable handling first, as a deactivation would, over the whole tree.
        object.activeSelf_ = false;
        RefreshActive(object, true);
    }
    std::vector<Object*> stack{&object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        StopRoutinesOf(*o);
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            bool wasAwake = c.awake_;
            c.destroyed_ = true;
            c.live_ = false;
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
    if (object && !object->destroyed_) object->Root()->keepAcrossLoads_ = true;
}

void World::ReleaseDestroyed() {
    if (destroyedObjects_.empty() && destroyedComponents_.empty()) return;
    auto gone = [](Component* c) { return c->destroyed_; };
    std::erase_if(components_, gone);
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
    for (auto& c : doomedComponents) {
        if (c) releaseComponentSlot(*c);
    }
    for (auto& o : doomedObjects) {
        for (auto& c : o->components_) releaseComponentSlot(*c);
    }
    destroyedObjects_.clear();
    destroyedComponents_.clear();
    doomedComponents.clear();
    doomedObjects.clear();
}

Object* World::Find(std::string_view name) const {
    for (Object* o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o;
    }
    return nullptr;
}

Object* World::FindWithTag(std::string_view tag) const {
    for (Object* o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o;
    }
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (Object* o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) found.push_back(o);
    }
    return found;
}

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

// --- routines and delayed calls -----------------------------------------------------------------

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

void World::RunRoutinesAndDelayedCalls() {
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

    std::vector<DelayedCall> due;
    std::erase_if(delayedCalls_, [&](DelayedCall& call) {
        if (call.due > time_) return false;
        due.push_back(std::move(call));
        return true;
    });
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (DelayedCall& call : due) {
        Component* owner = ResolveComponent(call.owner);
        if (!owner) continue;
        auto op = owner->type_->operations.find(call.operation);
        op->second(*owner);
    }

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

// --- scenes ---------------------------------------------------------------------------------------

void World::LoadScene(std::string_view name) {
    const auto* names = sceneSource_ ? &sceneSource_->SceneNames() : nullptr;
    if (!names || std::find(names->begin(), names->end(), name) == names->end()) {
        log_.Error("cannot load scene '" + std::string(name) + "': it is not in the build's scene list");
        return;
    }
    pendingScene_ = std::string(name);
    sceneLoadPending_ = true;
}

void World::LoadScene(int buildIndex) {
    const auto* names = sceneSource_ ? &sceneSource_->SceneNames() : nullptr;
    if (!names || buildIndex < 0 || buildIndex >= static_cast<int>(names->size())) {
        log_.Error("cannot load scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene((*names)[buildIndex]);
}

void World::ClearScene() {
    // Objects made by OnDisable or OnDestroy while the scene goes belong to it too; a few passes
    // take them, and a scene that keeps spawning on destroy cannot hold the load up for ever.
    constexpr int kMaxPasses = 8;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool destroyedAny = false;
        for (Object* root : RootObjects()) {
            if (root->keepAcrossLoads_) continue;
            DestroyTree(*root);
            destroyedAny = true;
        }
        if (!destroyedAny) break;
    }
    ReleaseDestroyed();
    for (auto& [type, system] : systems_) system->SceneUnloaded();
}

bool World::LoadSceneNow(const std::string& name) {
    if (!sceneSource_) {
        log_.Error("cannot load scene '" + name + "': no scene source");
        return false;
    }
    ClearScene();
    size_t firstNew = objects_.size();
    if (!sceneSource_->BuildScene(*this, name)) {
        log_.Error("cannot load scene '" + name + "'");
        return false;
    }
    sceneName_ = name;
    std::vector<Object*> roots;
    for (size_t i = firstNew; i < objects_.size(); ++i) {
        if (!objects_[i]->parent_ && !objects_[i]->attached_) roots.push_back(objects_[i]);
    }
    WakeRoots(roots);
    for (auto& [type, system] : systems_) system->SceneLoaded();
    return true;
}

void World::RunSceneLoad() {
    if (!sceneLoadPending_) return;
    sceneLoadPending_ = false;
    LoadSceneNow(pendingScene_);
}

// --- the frame ------------------------------------------------------------------------------------

System* World::FindSystem(std::type_index type) const {
    for (auto& [t, system] : systems_) {
        if (t == type) return system.get();
    }
    return nullptr;
}

void World::RunStarts() {
    size_t count = pendingStart_.size();
    std::vector<Component*> waiting;
    for (size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i];
        if (c->destroyed_ || c->started_) continue;
        if (!c->live_) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Components made during these Starts start next frame.
    waiting.insert(waiting.end(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(count), pendingStart_.end());
    pendingStart_ = std::move(waiting);
}

void World::RunPhysics() {
    physicsAccumulator_ += deltaTime_;
    int steps = 0;
    while (physicsAccumulator_ >= kFixedDeltaTime - 1e-7) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            physicsAccumulator_ = 0;  // drop the backlog rather than spiral
            break;
        }
        physicsAccumulator_ -= kFixedDeltaTime;
        ++steps;
        float frameDelta = deltaTime_;
        deltaTime_ = kFixedDeltaTime;
        size_t count = fixedUpdaters_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->live_ && c->started_) c->FixedUpdate();
        }
        for (auto& [type, system] : systems_) system->PhysicsStep(kFixedDeltaTime);
        deltaTime_ = frameDelta;
    }
}

void World::RunUpdates() {
    size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updaters_[i];
        if (c->live_ && c->started_) c->Update();
    }
}

void World::RunGui() {
    size_t count = guiDrawers_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = guiDrawers_[i];
        if (c->live_ && c->started_) c->OnGUI();
    }
}

void World::Frame(float realDeltaSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = std::clamp(realDeltaSeconds, 0.0f, kMaxDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;

    for (auto& [type, system] : systems_) system->BeginFrame();
    RunStarts();
    RunPhysics();
    RunUpdates();
    RunRoutinesAndDelayedCalls();
    for (auto& [type, system] : systems_) system->AnimationUpdate(deltaTime_);
    for (auto& [type, system] : systems_) system->Render();
    RunGui();
    ReleaseDestroyed();
    RunSceneLoad();
    for (auto& [type, system] : systems_) system->EndFrame();
}

}  // namespace holdout
