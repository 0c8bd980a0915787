/*
 * Adds the kit's component types to the registry the caller passes in.
 */
#include "platform/kit/register.h"

#include "platform/kit/action_camera.h"
#include "platform/kit/kit_gun.h"

namespace holdout {

void RegisterKitTypes(TypeRegistry& registry) {
    registry.Add<KitGun>();
    registry.Add<ActionCamera>();
}

}  // namespace holdout
