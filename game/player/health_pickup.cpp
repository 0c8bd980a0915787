/*
 * Heals the first PlayerHealth found in the world rather than the collider that entered; AddHealth
 * caps the sum at full health.
 */
#include "game/player/health_pickup.h"

#include "game/player/player_health.h"
#include "platform/core/world.h"

namespace holdout {

void HealthPickup::Effect() {
    if (PlayerHealth* health = GetWorld().FindFirst<PlayerHealth>()) health->AddHealth(healt);
}

void HealthPickup::Describe(TypeBuilder<HealthPickup>& t) {
    t.Inherit<ParachutePickup>()
        .Field("healt", &HealthPickup::healt, FieldRole::Configured, "given")
        .Range(0, 100, "health");
}

}  // namespace holdout
