#pragma once

#include "platform/physics/collider.h"

namespace holdout {

// A capsule moved only by Move(): it slides along what it strikes instead of passing through,
// and keeps skinWidth away from it. Other bodies and casts see it like any capsule collider.
class CharacterController : public Collider {
public:
    static constexpr const char* kTypeName = "CharacterController";
    static void Describe(TypeBuilder<CharacterController>& type);

    float radius = 0.5f;      // units, > 0
    float height = 2;         // end to end along the object's up axis, units, >= 2 * radius
    float slopeLimit = 45;    // degrees, 0-90: steeper surfaces do not count as ground
    float skinWidth = 0.02f;  // units, > 0: the gap kept to surfaces

    // True when the last Move ended standing on a surface no steeper than slopeLimit.
    bool isGrounded = false;

    // Moves by motion (units, world axes), sliding along whatever blocks the way.
    void Move(Vec3 motion);

    ColliderShape Shape() const override;
};

}  // namespace holdout
