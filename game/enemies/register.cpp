#include "game/enemies/register.h"

#include "game/enemies/door_animation.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterEnemyTypes(TypeRegistry& registry) { registry.Add<DoorAnimation>(); }

}  // namespace holdout
