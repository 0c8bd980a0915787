#pragma once

#include "platform/core/component.h"

namespace holdout {

// A plain crate of one clip of ammunition for one weapon, carried or not: the player's first
// entry into its trigger volume adds the clip to that weapon's reserve, plays its sound and
// removes the crate 0.2 seconds later. No parachute, no landing, no effects.
class AmmoPickup : public Component {
public:
    static constexpr const char* kTypeName = "AmmoPickup";
    static constexpr float kTakenSeconds = 0.2f;  // the taken crate's object stays this long

    int weaponName = 0;  // weapon number: 0-2 a firearm, 3 the shotgun
    bool take = false;   // the player has taken it
    ObjectRef player;    // the player found when taken
    ObjectRef weapon;    // the weapon that got the ammunition

    void OnTriggerEnter(Component& otherCollider) override;

    static void Describe(TypeBuilder<AmmoPickup>& t);

private:
    void AddAmmunition();
};

}  // namespace holdout
