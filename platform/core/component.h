#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/type_description.h"

namespace holdout {

// Base of every component. The World calls the hooks in the order of the frame loop:
// Awake and OnEnable at once when created or activated, Start before the first frame,
// FixedUpdate every physics step, OnTriggerEnter after the step, Update every frame,
// OnGUI in the GUI pass, OnDisable at once when disabled, deactivated or destroyed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    World& GetWorld() const;
    SlotId Id() const { return id_; }
    uint64_t CreationSequence() const { return sequence_; }
    const TypeDescription& Type() const { return *type_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Component& /*otherCollider*/) {}
    virtual void Update() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Runs the routine's first step now; later steps as its waits end. It ends when it returns
    // or when this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // By the name given in the type description; an unknown name is logged as a warning.
    RoutineHandle StartRoutine(std::string_view name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls the named operation after delaySeconds of game time, unless this component goes first.
    void Invoke(std::string_view operation, float delaySeconds);
    void CancelInvoke(std::string_view operation);

    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }

protected:
    // For a component whose Update will never do anything again (what it waits for cannot
    // come): the frame stops calling it, and soon stops visiting it at all.
    void SkipUpdates();

private:
    friend class World;
    friend class Object;
    friend class ComponentIndex;
    template <class T>
    friend Component* AddDormantComponent(Object& object);
    void RefreshLive();
    void SetLive(bool live);

    Object* object_ = nullptr;
    const TypeDescription* type_ = nullptr;
    SlotId id_;
    uint64_t sequence_ = 0;  // creation order within the world
    bool enabled_ = true;
    bool live_ = false;  // enabled, object active in hierarchy, awake and not destroyed
    bool awake_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool skipsUpdates_ = false;
};

template <class T>
Ref<T>::Ref(T* component) {
    if (component) {
        world_ = &component->GetWorld();
        id_ = component->Id();
    }
}

template <class T>
Component* AddDormantComponent(Object& object) {
    auto component = std::make_unique<T>();
    component->type_ = &DescriptionOf<T>();
    Component* raw = component.get();
    object.AttachComponent(std::move(component));
    return raw;
}

template <class T>
T* Object::AddComponent() {
    T* component = static_cast<T*>(AddDormantComponent<T>(*this));
    WakeComponent(*component);
    return component;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const Object* child : children_) {
        if (child->destroyed_) continue;
        if (T* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
}

}  // namespace holdout
