#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/prefetch.h"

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

    // Local transform, relative to the parent. Read like fields; changed through the setters,
    // which let the world pose of this object and its descendants be worked out again.
    const Vec3& localPosition = localPosition_;
    const Quat& localRotation = localRotation_;
    const Vec3& localScale = localScale_;
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    // A hint that the local pose is about to be set: what setting it reads and writes is
    // fetched meanwhile.
    void PrefetchLocalPose() const {
        PrefetchToWrite(&parent_);
        PrefetchToWrite(&worldPoseValid_);
    }

    // The world pose, composed from the parent's on the first read after a change and kept.
    Vec3 Position() const { return WorldPose().position; }
    Quat Rotation() const { return WorldPose().rotation; }
    Vec3 LossyScale() const { return WorldPose().scale; }
    // Changes whenever the world pose does (and may change when it is composed again to the
    // same values), so that a copy kept of it is known to be still good.
    uint64_t PoseVersion() const {
        WorldPose();
        return poseVersion_;
    }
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
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const Pose& WorldPose() const {
        if (!worldPoseValid_) ComposeWorldPose();
        return worldPose_;
    }
    void ComposeWorldPose() const;
    // Its world pose and those of its descendants are to be composed again. A descendant of an
    // object whose pose is not composed is not composed either, so the walk stops there.
    void PoseChanged();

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
    // What setting a local pose reads and writes, side by side.
    Object* parent_ = nullptr;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
    mutable bool worldPoseValid_ = false;
    // Some child's world pose was composed since this one's last changed: only then does a
    // change need to go through the children.
    mutable bool childComposed_ = false;
    uint32_t subtreeVersion_ = 0;
    uint64_t poseVersion_ = 1;
    mutable Pose worldPose_;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace holdout
