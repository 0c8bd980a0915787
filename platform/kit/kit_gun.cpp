/*
 * Registers the clip counter with a range of 0 to 10.
 */
#include "platform/kit/kit_gun.h"

namespace holdout {

void KitGun::Describe(TypeBuilder<KitGun>& t) { t.Field("clips", &KitGun::clips).Range(0, 10, "clips"); }

}  // namespace holdout
