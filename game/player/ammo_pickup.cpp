/*
 * Turns the player's entry into a trigger into ammunition for one weapon. OnTriggerEnter filters
 * by tag and by take, then AddAmmunition looks the weapon up by number and uses that number to
 * choose the controller type to fill. The crate is used up even when the lookup finds no weapon.
 */
#include "game/player/ammo_pickup.h"

#include "game/flow/scene_names.h"
#include "game/player/weapon_supply.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace holdout {

void AmmoPickup::OnTriggerEnter(Component& otherCollider) {
    if (otherCollider.GetObject().tag != scene_names::kPlayerTag || take) return;
    AddAmmunition();
    if (AudioSource* sound = GetComponent<AudioSource>()) sound->Play();
    // The object outlives this call by kTakenSeconds, and the flag turns away entries made in that
    // time.
    take = true;
    GetWorld().Destroy(&GetObject(), kTakenSeconds);
}

void AmmoPickup::AddAmmunition() {
    weapon = PlayerWeaponByNumber(GetWorld(), weaponName, player);
    Object* given = weapon.Get();
    if (!given) return;
    if (weaponName >= kFirstShotgunNumber) {
        // The HUD is not refreshed, held or not.
        if (ShotgunController* shotgun = given->GetComponent<ShotgunController>())
            shotgun->bullets += shotgun->bulletsClip;
        return;
    }
    WeaponController* firearm = given->GetComponent<WeaponController>();
    if (!firearm) return;
    // There is no upper limit: with a clip of 30, a reserve of 90 becomes 120.
    firearm->bullets += firearm->bulletsClip;
    if (given->ActiveInHierarchy()) firearm->AmmoReload();
}

void AmmoPickup::Describe(TypeBuilder<AmmoPickup>& t) {
    t.Field("weaponName", &AmmoPickup::weaponName, FieldRole::Configured, "0-2 firearms, 3 shotgun")
        .AtLeast(0, "weapon number")
        .Working("take", &AmmoPickup::take)
        .Working("player", &AmmoPickup::player)
        .Working("weapon", &AmmoPickup::weapon);
}

}  // namespace holdout
