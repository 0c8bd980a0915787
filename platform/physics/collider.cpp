/*
 * Puts enabled colliders into the physics world and works out their world-space shapes and boxes.
 * The Shape() methods here apply the object's scale but leave rotation to whoever poses the shape.
 * Physics compares Shape() with what it last built at every sync, so a changed size or scale needs
 * no call from here.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace holdout {

void Collider::OnEnable() { GetWorld().Get<Physics>().AddCollider(*this); }

void Collider::OnDisable() {
    // Physics may be absent by now; there is then nothing to leave.
    if (Physics* physics = GetWorld().Find<Physics>()) physics->RemoveCollider(*this);
}

float Collider::RadiusScale() const {
    Vec3 s = GetObject().LossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

Rigidbody* Collider::AttachedRigidbody() const {
    Rigidbody* body = GetObject().GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Bounds Collider::WorldBounds() const {
    ColliderShape shape = Shape();
    if (shape.kind == ColliderShape::Kind::Capsule) {
        WorldCapsule capsule = CapsuleOf(GetObject(), shape);
        Vec3 r{capsule.radius, capsule.radius, capsule.radius};
        Bounds b = Bounds::Around(capsule.bottom, r);
        // The top sphere's two extreme corners cover its whole box, whichever way the capsule
        // leans.
        b.Encapsulate(capsule.top - r);
        b.Encapsulate(capsule.top + r);
        return b;
    }
    Vec3 r{shape.radius, shape.radius, shape.radius};
    return Bounds::Around(WorldCenter(), r);
}

WorldCapsule CapsuleOf(const Object& object, const ColliderShape& shape) {
    Quat rotation = object.Rotation();
    Vec3 middle = object.Position() + rotation * shape.offset;
    // From the middle to an end-sphere centre: height 2 and radius 0.5 give 0.5. At height 2 *
    // radius both centres meet and the capsule is a sphere.
    Vec3 half = rotation * Vec3{0, shape.height * 0.5f - shape.radius, 0};
    return {middle - half, middle + half, shape.radius};
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    DescribeColliderFields(type);
    type.Field("size", &BoxCollider::size, FieldRole::Configured, "local, each not 0").Unit("units");
}

ColliderShape BoxCollider::Shape() const {
    Vec3 s = GetObject().LossyScale();
    // A mirrored object still needs positive extents, while the offset keeps the sign so that the
    // centre is mirrored too.
    Vec3 scaled = Scale(size, {std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return {ColliderShape::Kind::Box, scaled * 0.5f, 0, 0, Scale(center, s)};
}

Bounds BoxCollider::WorldBounds() const {
    const Object& o = GetObject();
    Vec3 h = size * 0.5f;
    Bounds b = Bounds::Around(o.TransformPoint(center), {});
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks the side on one axis: 5 is binary 101, so +x, -y, +z.
        Vec3 local{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z};
        b.Encapsulate(o.TransformPoint(center + local));
    }
    return b;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    DescribeColliderFields(type);
    type.Field("radius", &SphereCollider::radius, FieldRole::Configured, "not 0").AtLeast(0, "units");
}

ColliderShape SphereCollider::Shape() const {
    // A sphere cannot stretch, so the largest axis counts: radius 0.5 under scale (1, 2, 3)
    // becomes 1.5.
    return {ColliderShape::Kind::Sphere, {}, radius * RadiusScale(), 0, Scale(center, GetObject().LossyScale())};
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    DescribeColliderFields(type);
    type.Field("radius", &CapsuleCollider::radius, FieldRole::Configured, "not 0")
        .AtLeast(0, "units")
        .Field("height", &CapsuleCollider::height, FieldRole::Configured, "end to end, >= 2 * radius")
        .AtLeast(0, "units");
}

ColliderShape CapsuleCollider::Shape() const {
    Vec3 s = GetObject().LossyScale();
    float r = radius * std::max(std::abs(s.x), std::abs(s.z));
    // A wide scale can outgrow the height: radius 0.5 and height 2 under scale (3, 1, 1) give r
    // 1.5 and h 3, not 2.
    float h = std::max(height * std::abs(s.y), 2 * r);
    return {ColliderShape::Kind::Capsule, {}, r, h, Scale(center, s)};
}

}  // namespace holdout
