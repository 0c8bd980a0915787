/*
 * Keeps an object's place in the tree, its cached world pose and its entries in the world's name
 * and tag index in step as it changes. World poses are lazy: a change only marks them stale, and
 * the next read composes them again from the parent's. Changes of activity and of parent are
 * passed to the World only while the object is attached and not destroyed; before that they just
 * set fields.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace holdout {

Object::Object(World& world, SlotId id, uint64_t creationSequence, std::string objectName)
    : world_(world), id_(id), sequence_(creationSequence), name_(std::move(objectName)) {}

Object::~Object() = default;

void Object::SetName(std::string newName) {
    std::string old = std::exchange(name_, std::move(newName));
    // Only active objects are indexed. name_ must already hold the new name here, because Renamed
    // erases under the old name and inserts under object.name.
    if (activeInHierarchy_) world_.objectIndex_.Renamed(*this, old);
}

void Object::SetTag(std::string newTag) {
    std::string old = std::exchange(tag_, std::move(newTag));
    if (activeInHierarchy_) world_.objectIndex_.Retagged(*this, old);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The second argument is whether the parent is active; a root counts as having an active
    // parent.
    if (attached_ && !destroyed_) world_.RefreshActive(*this, !parent_ || parent_->activeInHierarchy_);
}

void Object::SetParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // Walks up from the new parent: if this object were found there, the link would close a loop
    // and walks to the root, such as Root(), would not end.
    for (Object* p = parent; p; p = p->parent_) {
        if (p == this) {
            world_.GetLog().Error("cannot make '" + name + "' a child of its own descendant '" + parent->name + "'");
            return;
        }
    }
    // Read before the links change. Reading also composes the pose, so PoseChanged below does not
    // return early and reaches the composed descendants.
    Vec3 position = Position();
    Quat rotation = Rotation();
    if (parent_) {
        parent_->NoteDeparture();
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    PoseChanged();
    if (keepWorldPose) {
        // Position and rotation are put back, but the local scale stays, so the world scale
        // follows the new parent.
        SetPosition(position);
        SetRotation(rotation);
    }
    if (attached_ && !destroyed_) world_.RefreshActive(*this, !parent_ || parent_->activeInHierarchy_);
}

Object* Object::FindChild(const std::string& childName) const {
    for (Object* child : children_) {
        // A destroyed child can still be in the list, so it is passed over.
        if (!child->destroyed_ && child->name == childName) return child;
    }
    return nullptr;
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::IsWithin(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void Object::NoteDeparture() {
    for (Object* o = this; o; o = o->parent_) ++o->subtreeVersion_;
}

void Object::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    if (worldPoseValid_) PoseChanged();
}

void Object::SetLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    if (worldPoseValid_) PoseChanged();
}

void Object::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    if (worldPoseValid_) PoseChanged();
}

void Object::PoseChanged() {
    if (!worldPoseValid_) return;
    worldPoseValid_ = false;
    ++poseVersion_;
    if (!childComposed_) return;
    childComposed_ = false;
    for (Object* child : children_) child->PoseChanged();
}

// The parent's TransformPoint, rotation product and scale product, in the order of their
// operations, so that the pose is the same to the bit however often it is read.
void Object::ComposeWorldPose() const {
    if (parent_) {
        const Pose& parent = parent_->WorldPose();
        // Without this mark the parent's next PoseChanged would stop short of its children and
        // leave this pose stale.
        parent_->childComposed_ = true;
        worldPose_.position = parent.position + parent.rotation * Scale(parent.scale, localPosition_);
        worldPose_.rotation = parent.rotation * localRotation_;
        worldPose_.scale = Scale(parent.scale, localScale_);
    } else {
        worldPose_ = {localPosition_, localRotation_, localScale_};
    }
    worldPoseValid_ = true;
}

void Object::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

void Object::SetRotation(Quat world) {
    // Inverse() only negates x, y and z, which is exact for unit length alone; normalizing keeps
    // rounding errors from building up.
    SetLocalRotation(parent_ ? Normalized(parent_->Rotation().Inverse() * world) : world);
}

Vec3 Object::TransformPoint(Vec3 local) const {
    const Pose& pose = WorldPose();
    return pose.position + pose.rotation * Scale(pose.scale, local);
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    Vec3 scale = LossyScale();
    // An axis scaled to nothing cannot be undone and gives 0 instead of a division by zero.
    // Otherwise, unrotated at x = 1 with scale 2, world x = 7 gives (7 - 1) / 2 = 3.
    auto safe = [](float s) { return std::abs(s) < 1e-9f ? 0.0f : 1.0f / s; };
    Vec3 unrotated = Rotation().Inverse() * (world - Position());
    return Scale(unrotated, {safe(scale.x), safe(scale.y), safe(scale.z)});
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    // The reference outlives the move below, since only the pointer changes hands.
    Component& raw = *component;
    components_.push_back(std::move(component));
    world_.RegisterComponent(raw);
}

void Object::WakeComponent(Component& component) {
    if (!attached_ || !activeInHierarchy_) return;  // woken with its object later
    component.awake_ = true;
    component.RefreshLive();
    component.Awake();
    // Awake may have disabled or destroyed the component, so both flags are read after it.
    if (component.live_ && !component.destroyed_) component.OnEnable();
}

}  // namespace holdout
