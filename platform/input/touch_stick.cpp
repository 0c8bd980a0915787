#include "platform/input/touch_stick.h"

namespace holdout {

void TouchStick::Describe(TypeBuilder<TouchStick>& t) {
    t.Field("reach", &TouchStick::reach, FieldRole::Configured, "ring radii, >= 1");
}

}  // namespace holdout
