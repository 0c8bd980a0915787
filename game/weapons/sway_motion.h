#pragma once

#include "platform/core/object.h"

namespace holdout {

// Limits value to [-limit, limit]: first the upper bound, then the lower.
float ClampOffset(float value, float limit);

// One physics step of easing: the object's local position moves toward target by the factor
// step × rate, held to [0, 1].
void EaseToward(Object& object, Vec3 target, float step, float rate);

}  // namespace holdout
