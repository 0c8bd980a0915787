#pragma once

#include "game/player/parachute_pickup.h"

namespace holdout {

// A parachute crate holding one weapon: a new one arrives held with a full clip, a carried
// one gains a clip of reserve.
class WeaponPickup : public ParachutePickup {
public:
    static constexpr const char* kTypeName = "WeaponPickup";

    int weaponName = 0;  // weapon number: 0-2 a firearm, 3 the shotgun
    ObjectRef player;    // the player found when taken
    ObjectRef weapon;    // the weapon given
    int haveWeapon = 0;  // carried weapons that matched it

    static void Describe(TypeBuilder<WeaponPickup>& t);

protected:
    void Effect() override;
};

}  // namespace holdout
