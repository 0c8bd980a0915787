/*
 * Hands the configured weapon number to GiveWeapon, which also fills the player and weapon
 * references.
 */
#include "game/player/weapon_pickup.h"

#include "game/player/weapon_supply.h"

namespace holdout {

// A result of 0 covers both a newly added weapon and a gift that found no weapon or controller.
void WeaponPickup::Effect() { haveWeapon = GiveWeapon(GetWorld(), weaponName, player, weapon); }

void WeaponPickup::Describe(TypeBuilder<WeaponPickup>& t) {
    t.Inherit<ParachutePickup>()
        .Field("weaponName", &WeaponPickup::weaponName, FieldRole::Configured, "0-2 firearms, 3 shotgun")
        .AtLeast(0, "weapon number")
        .Working("player", &WeaponPickup::player)
        .Working("weapon", &WeaponPickup::weapon)
        .Working("haveWeapon", &WeaponPickup::haveWeapon);
}

}  // namespace holdout
