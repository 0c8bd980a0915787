/*
 * Draws an outcome when the crate takes effect and applies it at once. The drawn number doubles as
 * the weapon number for GiveWeapon, while the health outcomes act on the first PlayerHealth in the
 * world and do nothing when there is none.
 */
#include "game/player/random_pickup.h"

#include <algorithm>

#include "game/player/player_health.h"
#include "game/player/weapon_supply.h"
#include "platform/core/world.h"

namespace holdout {

void RandomPickup::Effect() { RandomItem(); }

void RandomPickup::RandomItem() {
    World& world = GetWorld();
    a = world.GetRandom().Range(0, kOutcomes);
    PlayerHealth* health = world.FindFirst<PlayerHealth>();
    switch (a) {
        case 0:
        case 1:
        case 2:
        case 3:  // the weapon of that number
            GiveWeapon(world, a, player, weapon);
            break;
        case 4:
            // Sets the health directly and caps it at full, so 60 becomes 85 and 90 becomes 100.
            if (health) health->currentHealth = std::min(health->currentHealth + kHealth, PlayerHealth::kFullHealth);
            break;
        case 6:
            if (health) health->ApplyDamage(kHit);
            break;
        default:  // 5: nothing
            break;
    }
}

void RandomPickup::Describe(TypeBuilder<RandomPickup>& t) {
    t.Inherit<ParachutePickup>()
        .Working("player", &RandomPickup::player)
        .Working("weapon", &RandomPickup::weapon)
        .Working("a", &RandomPickup::a, "outcome 0-6");
}

}  // namespace holdout
