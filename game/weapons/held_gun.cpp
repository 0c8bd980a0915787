/*
 * Finds the player's held gun and tells when it has fired. HeldWeapon picks the active carried
 * object, and GunOn copies its counts and spread into a GunState. ShotWatch compares that state
 * with the one from its previous call, so each watcher needs its own instance.
 */
#include "game/weapons/held_gun.h"

#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_controller.h"
#include "platform/core/world.h"

namespace holdout {

std::optional<GunState> GunOn(Object& weapon) {
    if (auto* gun = weapon.GetComponent<WeaponController>()) {
        // The zoom pointer leads into the component itself, so a GunState must not outlive the
        // weapon.
        return GunState{gun->_bullets, gun->bullets, gun->tochnost, &gun->_zoom};
    }
    if (auto* shotgun = weapon.GetComponent<ShotgunController>()) {
        return GunState{shotgun->_bullets, shotgun->bullets, ShotgunController::kSpread, &shotgun->_zoom};
    }
    return std::nullopt;
}

Object* HeldWeapon(const World& world) {
    const WeaponChange* change = world.FindFirst<WeaponChange>();
    if (!change || change->currentWeapon < 0 || change->currentWeapon >= static_cast<int>(change->weaponList.size())) {
        return nullptr;
    }
    Object* weapon = change->weaponList[static_cast<size_t>(change->currentWeapon)].Get();
    return weapon && weapon->ActiveInHierarchy() ? weapon : nullptr;
}

bool ShotWatch::Fired(const Object* weapon, const std::optional<GunState>& gun) {
    const int clip = gun ? gun->clip : 0;
    // A different weapon only sets a new baseline: switching from a clip of 30 to one of 8 is no
    // shot.
    const bool fired = weapon && weapon == weapon_ && gun && clip < clip_;
    weapon_ = weapon;
    clip_ = clip;
    return fired;
}

}  // namespace holdout
