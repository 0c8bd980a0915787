/*
 * Moves a capsule through the physics world by repeated sweeps from a local position, and writes
 * the object's position only once the path is settled. The physics copy is then brought along, and
 * a short downward sweep from the final place decides isGrounded.
 */
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace holdout {

namespace {
constexpr int kMaxSlides = 4;          // surfaces met in one move before the rest is dropped
constexpr float kMinMove = 1e-5f;      // units; shorter remainders are not swept
constexpr float kGroundReach = 0.05f;  // units below the skin within which ground counts
}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
    type.Field("center", static_cast<Vec3 CharacterController::*>(&CharacterController::center), FieldRole::Configured,
               "units, local")
        .Field("radius", &CharacterController::radius, FieldRole::Configured, "not 0")
        .AtLeast(0, "units")
        .Field("height", &CharacterController::height, FieldRole::Configured, ">= 2 * radius")
        .AtLeast(0, "units")
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Range(0, 90, "degrees")
        .Field("skinWidth", &CharacterController::skinWidth, FieldRole::Configured, "not 0")
        .AtLeast(0, "units")
        .Working("isGrounded", &CharacterController::isGrounded);
}

ColliderShape CharacterController::Shape() const {
    Vec3 s = GetObject().LossyScale();
    float r = radius * std::max(std::abs(s.x), std::abs(s.z));
    float h = std::max(height * std::abs(s.y), 2 * r);
    return {ColliderShape::Kind::Capsule, {}, r, h, Scale(center, s)};
}

void CharacterController::Move(Vec3 motion) {
    // A disabled controller keeps its last isGrounded; a zero motion skips the sweeps but still
    // refreshes it.
    if (!IsActiveAndEnabled()) return;
    Physics& physics = GetWorld().Get<Physics>();
    Object& object = GetObject();
    ColliderShape shape = Shape();
    int layers = physics.LayersCollidingWith(object.layer);
    float skin = std::max(skinWidth, 1e-4f);
    // The least upward part of a ground normal: 45 degrees gives about 0.707, less a little so
    // that a slope right at the limit still counts.
    float groundNormalY = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDegreesToRadians) - 1e-4f;

    // Collide and slide: go up to the first surface in the way, keep skin off it, and carry on
    // with what is left of the motion along that surface.
    Vec3 position = object.Position();
    Vec3 remaining = motion;
    // The object keeps its starting pose during the loop, so the capsule is shifted from there.
    auto capsuleAt = [&](Vec3 at) {
        WorldCapsule c = CapsuleOf(object, shape);
        Vec3 shift = at - object.Position();
        return WorldCapsule{c.bottom + shift, c.top + shift, c.radius};
    };
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        float length = Length(remaining);
        if (length < kMinMove) break;
        Vec3 direction = remaining / length;
        WorldCapsule c = capsuleAt(position);
        // Looking skin further than the motion keeps the gap even to a surface just past its end:
        // with length 1 and skin 0.02, a hit at 1.01 ends the advance at 0.99.
        auto hit = physics.CapsuleCast(c.bottom, c.top, c.radius, direction, length + skin, layers, this);
        if (!hit) {
            position += remaining;
            break;
        }
        float advance = std::clamp(hit->distance - skin, 0.0f, length);
        position += direction * advance;
        remaining = direction * (length - advance);
        // Drops the part that runs into the surface: (0.3, -0.4, 0) on a floor with normal (0, 1,
        // 0) leaves (0.3, 0, 0).
        remaining -= hit->normal * Dot(remaining, hit->normal);
    }
    object.SetPosition(position);
    // Without this, casts before the next physics step could still meet the capsule at its old
    // place.
    physics.SyncPose(*this);

    WorldCapsule c = capsuleAt(position);
    auto ground = physics.CapsuleCast(c.bottom, c.top, c.radius, -Vec3::Up(), skin + kGroundReach, layers, this);
    isGrounded = ground && ground->normal.y >= groundNormalY;
}

}  // namespace holdout
