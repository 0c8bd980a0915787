/*
 * Adds the weapon components to the registry it is given, one Add call per concrete type, with
 * each type's header included above. Gun, the base of the firearm and the shotgun, is not entered
 * itself; a new kind of weapon needs its own line here.
 */
#include "game/weapons/register.h"

#include "game/weapons/ammo_prompt.h"
#include "game/weapons/bita_controller.h"
#include "game/weapons/crosshair.h"
#include "game/weapons/hold_to_aim.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/view_kick.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_controller.h"
#include "game/weapons/weapon_smouth.h"
#include "game/weapons/weapon_smouth1.h"
#include "game/weapons/weapon_smouth_change.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterWeaponTypes(TypeRegistry& registry) {
    registry.Add<WeaponSmouth>();
    registry.Add<WeaponSmouth1>();
    registry.Add<WeaponSmouthChange>();
    registry.Add<WeaponChange>();
    registry.Add<WeaponController>();
    registry.Add<ShotgunController>();
    registry.Add<BitaController>();
    registry.Add<Crosshair>();
    registry.Add<ViewKick>();
    registry.Add<AmmoPrompt>();
    registry.Add<HoldToAim>();
}

}  // namespace holdout
