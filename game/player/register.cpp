#include "game/player/register.h"

#include "game/player/fps_controller1.h"
#include "game/player/player_health.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterPlayerTypes(TypeRegistry& registry) {
    registry.Add<FPSController1>();
    registry.Add<PlayerHealth>();
}

}  // namespace holdout
