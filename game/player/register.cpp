/*
 * Fills the caller's registry with the player's component types: movement, health with its bar and
 * heartbeat, and the parachute crates. Each is passed as a template argument, so a new type needs
 * its header here and its own Add line.
 */
#include "game/player/register.h"

#include "game/player/ammo_pickup.h"
#include "game/player/fps_controller1.h"
#include "game/player/health_bar.h"
#include "game/player/health_pickup.h"
#include "game/player/low_health_heartbeat.h"
#include "game/player/player_health.h"
#include "game/player/random_pickup.h"
#include "game/player/run_pickup.h"
#include "game/player/weapon_pickup.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterPlayerTypes(TypeRegistry& registry) {
    registry.Add<FPSController1>();
    registry.Add<PlayerHealth>();
    registry.Add<LowHealthHeartbeat>();
    registry.Add<AmmoPickup>();
    registry.Add<HealthPickup>();
    registry.Add<RunPickup>();
    registry.Add<WeaponPickup>();
    registry.Add<RandomPickup>();
    registry.Add<HealthBar>();
}

}  // namespace holdout
