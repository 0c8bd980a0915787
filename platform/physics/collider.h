#pragma once

#include "platform/core/component.h"
#include "platform/physics/bounds.h"

namespace holdout {

class Rigidbody;
struct PhysicsProxy;

// The solid a collider stands for, in world units (the object's scale applied). Capsules stand
// along the object's up axis.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Terrain };
    Kind kind = Kind::Box;
    Vec3 halfExtents;  // box; terrain: half its size
    float radius = 0;  // sphere, capsule
    float height = 0;  // capsule, end to end, at least 2 * radius
    Vec3 offset;       // from the object's position to the shape's centre, in the object's axes
    int samples = 0;   // terrain: samples along each side
    bool operator==(const ColliderShape&) const = default;
};

// Base of every collider. While enabled on an active object it is part of the world's
// physics; with a Rigidbody on its object it moves as that body, otherwise it follows its object.
class Collider : public Component {
public:
    static constexpr const char* kTypeName = "Collider";

    bool isTrigger = false;  // reports entries instead of blocking; casts pass through it
    Vec3 center;             // local offset of the shape from the object's position, units

    virtual ColliderShape Shape() const = 0;
    // The world-space box around the collider, from its object's current pose.
    virtual Bounds WorldBounds() const;
    // The point of WorldBounds() nearest to p (p itself inside).
    Vec3 ClosestPointOnBounds(Vec3 p) const { return WorldBounds().ClosestPoint(p); }
    // The enabled Rigidbody on this collider's object, if any.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The largest of the object's absolute scale components, for radii.
    float RadiusScale() const;
    Vec3 WorldCenter() const { return GetObject().TransformPoint(center); }

private:
    friend class Physics;
    PhysicsProxy* proxy_ = nullptr;
};

class BoxCollider : public Collider {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vec3 size = Vec3::One();  // local edge lengths, units, each > 0

    ColliderShape Shape() const override;
    Bounds WorldBounds() const override;
};

class SphereCollider : public Collider {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    static void Describe(TypeBuilder<SphereCollider>& type);

    float radius = 0.5f;  // units, > 0

    ColliderShape Shape() const override;
};

class CapsuleCollider : public Collider {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    float radius = 0.5f;  // units, > 0; may change at run time (taken at the next physics step)
    float height = 2;     // end to end along the object's up axis, units, raised to 2 * radius

    ColliderShape Shape() const override;
};

// The fields every collider type shares, for the types' Describe().
template <class T>
void DescribeColliderFields(TypeBuilder<T>& type) {
    type.Field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
        .Field("center", static_cast<Vec3 T::*>(&T::center), FieldRole::Configured, "units, local");
}

// The capsule of a shape, end-sphere centres and radius in world space.
struct WorldCapsule {
    Vec3 bottom;
    Vec3 top;
    float radius = 0;
};
WorldCapsule CapsuleOf(const Object& object, const ColliderShape& shape);

}  // namespace holdout
