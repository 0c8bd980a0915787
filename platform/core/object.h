#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace holdout {

// A scene object: identity, place in the hierarchy, transform, and the components it owns.
// Created and destroyed only through its World.
class Object {
public:
    Object(World& world, SlotId id, uint64_t creationSequence, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& GetWorld() const { return world_; }
    SlotId Id() const { return id_; }
    uint64_t CreationSequence() const { return sequence_; }

    // Read like fields; changed through SetName and SetTag, which keep the world's look-ups
    // by name and tag in step.
    const std::string& name = name_;
    const std::string& tag = tag_;
    void SetName(std::string newName);
    void SetTag(std::string newTag);
    int layer = 0;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs OnEnable / OnDisable of the affected components at once.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Hierarchy. Children of a destroyed object are destroyed with it.
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    // Keeps the world pose when asked, otherwise the local pose.
    void SetParent(Object* parent, bool keepWorldPose = true);
    Object* FindChild(const std::string& childName) const;  // direct child by name
    Object* Root();
    bool IsWithin(const Object& ancestor) const;  // it, or one of its descendants
    // Changes whenever an object leaves this one's subtree (destroyed, or given another
    // parent), so that pointers kept to descendants are known to need looking up again.
    uint32_t SubtreeVersion() const { return subtreeVersion_; }

    // Local transform, relative to the parent.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();

private:
    uint32_t subtreeVersion_ = 0;  // here, beside the pose that is written with its reading

public:
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components. AddComponent wakes the new component at once if this object is awake.
    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;  // this object, then its ancestors
    template <class T>
    T* GetComponentInChildren() const;  // this object, then its descendants, depth first
    template <class T>
    std::vector<T*> GetComponents() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Component;
    template <class T>
    friend Component* AddDormantComponent(Object& object);
    void AttachComponent(std::unique_ptr<Component> component);
    void WakeComponent(Component& component);
    void NoteDeparture();  // from its subtree and those of its ancestors

    World& world_;
    SlotId id_;
    uint64_t sequence_;  // creation order within the world
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until woken
    bool attached_ = false;           // woken into the world (possibly inactive)
    bool destroyed_ = false;
    bool keepAcrossLoads_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace holdout
