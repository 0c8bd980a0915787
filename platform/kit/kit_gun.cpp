#include "platform/kit/kit_gun.h"

namespace holdout {

void KitGun::Describe(TypeBuilder<KitGun>& t) { t.Field("clips", &KitGun::clips, FieldRole::Configured, "clips, 0-10"); }

}  // namespace holdout
