/*
 * Registers reach as the stick's tunable, bounded below by 1.
 */
#include "platform/input/touch_stick.h"

namespace holdout {

void TouchStick::Describe(TypeBuilder<TouchStick>& t) { t.Field("reach", &TouchStick::reach).AtLeast(1, "ring radii"); }

}  // namespace holdout
