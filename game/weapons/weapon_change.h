#pragma once

#include <vector>

#include "platform/core/component.h"

namespace holdout {

// The player's weapons, on the player object: the carried ones in selection order, every
// pickable one by weapon number, and the held one. "RightButton" and "LeftButton" cycle
// through the carried weapons; a weapon is held by activating its object.
class WeaponChange : public Component {
public:
    static constexpr const char* kTypeName = "WeaponChange";

    std::vector<ObjectRef> weaponList;     // carried, in selection order; pickups append
    std::vector<ObjectRef> AllWeaponList;  // by weapon number: 0-2 firearms, 3 the shotgun
    int currentWeapon = 0;                 // index into weaponList of the held weapon

    // Puts the held weapon away and selects the last carried one, with the switch motion.
    void NewWeapon();

    void Update() override;

    static void Describe(TypeBuilder<WeaponChange>& t);

private:
    void PutAway();
    void BringCurrent();
};

}  // namespace holdout
