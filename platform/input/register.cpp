/*
 * Adds the input component types to the registry it is given, and keeps no state itself.
 */
#include "platform/input/register.h"

#include "platform/core/type_description.h"
#include "platform/input/touch_stick.h"
#include "platform/input/virtual_button.h"

namespace holdout {

void RegisterInputTypes(TypeRegistry& registry) {
    registry.Add<VirtualButton>();
    registry.Add<TouchStick>();
}

}  // namespace holdout
