#pragma once

#include "platform/core/handle.h"

namespace holdout {

class World;
class Object;

// Weapon numbers from this one on are the shotgun's (ShotgunController); below it firearms
// (WeaponController).
inline constexpr int kFirstShotgunNumber = 3;

// The weapon of that number in the inventory of the object tagged "Player", which goes into
// player; null when the player, its inventory or the entry is missing.
Object* PlayerWeaponByNumber(World& world, int weaponName, ObjectRef& player);

// A weapon crate's gift, with the player and the weapon found put into player and weapon:
// each carried copy of the weapon gains one clip of reserve, and the HUD shows the held
// weapon's ammunition again; a weapon not carried joins the end of the carried list with a
// full clip and no reserve and is held at once. Nothing when the weapon or its controller is
// missing. Returns how many carried weapons matched.
int GiveWeapon(World& world, int weaponName, ObjectRef& player, ObjectRef& weapon);

}  // namespace holdout
