#pragma once

#include <cstdint>

namespace holdout {

class World;
class Object;
class Component;

// Slot index plus generation: a slot reused after a destroy gets a new generation, so old
// handles to it resolve to nothing.
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never live
    constexpr bool operator==(const SlotId&) const = default;
};

// Non-owning reference to a scene object; tests as absent once the object is destroyed.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const Object* object);  // NOLINT: a reference is made from any object pointer
    Object* Get() const;
    Object* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return world_ == o.world_ && id_ == o.id_; }

private:
    World* world_ = nullptr;
    SlotId id_;
};

Component* ResolveComponent(World* world, SlotId id);

// Non-owning reference to a component of type T (or derived from it).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: implicit, like a pointer
    T* Get() const { return static_cast<T*>(ResolveComponent(world_, id_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return world_ == o.world_ && id_ == o.id_; }

private:
    World* world_ = nullptr;
    SlotId id_;
};

}  // namespace holdout
