/*
 * Bounds sway offsets and eases local positions; the clamped factor reaches the target at most, so
 * long steps cannot overshoot.
 */
#include "game/weapons/sway_motion.h"

#include <algorithm>

namespace holdout {

float ClampOffset(float value, float limit) {
    if (value > limit) value = limit;
    if (value < -limit) value = -limit;
    return value;
}

void EaseToward(Object& object, Vec3 target, float step, float rate) {
    object.SetLocalPosition(Lerp(object.localPosition, target, std::clamp(step * rate, 0.0f, 1.0f)));
}

}  // namespace holdout
