/*
 * Turns a weapon number into an object of the player's inventory and supplies it with ammunition.
 * GiveWeapon looks the object up, picks the controller type by number, and leaves the rest to one
 * template that serves both types through their like-named members.
 */
#include "game/player/weapon_supply.h"

#include "game/flow/scene_names.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_controller.h"
#include "platform/core/world.h"

namespace holdout {

namespace {

WeaponChange* PlayerInventory(World& world, ObjectRef& player) {
    player = world.FindWithTag(scene_names::kPlayerTag);
    return player ? player->GetComponent<WeaponChange>() : nullptr;
}

// Controller is the weapon's WeaponController or ShotgunController.
template <class Controller>
int GiveWeaponWith(World& world, WeaponChange& inventory, const Object& given, Controller& controller) {
    int matches = 0;
    for (const ObjectRef& carried : inventory.weaponList) {
        // A carried weapon is recognised by its object's name; empty entries are passed over.
        if (!carried || carried->name != given.name) continue;
        ++matches;
        controller.bullets += controller.bulletsClip;
        // The held weapon of this kind, whichever it is.
        if (Controller* held = world.FindFirst<Controller>()) held->AmmoReload();
    }
    if (matches == 0) {
        inventory.weaponList.push_back(&given);
        // The counts are set before the switch, because a gun's set-up on enable writes them to
        // the HUD.
        controller.bullets = 0;
        controller._bullets = controller.bulletsClip;
        if (WeaponChange* change = world.FindFirst<WeaponChange>()) change->NewWeapon();
    }
    return matches;
}

}  // namespace

Object* PlayerWeaponByNumber(World& world, int weaponName, ObjectRef& player) {
    WeaponChange* inventory = PlayerInventory(world, player);
    // The inventory is tested first, since the size check reads it. With four entries, numbers 0
    // to 3 pass and 4 gives null.
    if (!inventory || weaponName < 0 || weaponName >= static_cast<int>(inventory->AllWeaponList.size())) return nullptr;
    return inventory->AllWeaponList[weaponName].Get();
}

int GiveWeapon(World& world, int weaponName, ObjectRef& player, ObjectRef& weapon) {
    weapon = PlayerWeaponByNumber(world, weaponName, player);
    Object* given = weapon.Get();
    if (!given) return 0;
    // Dereferenced without a test: a weapon was found, so the lookup above has already found the
    // player and this component.
    WeaponChange& inventory = *player->GetComponent<WeaponChange>();
    if (weaponName < kFirstShotgunNumber) {
        WeaponController* firearm = given->GetComponent<WeaponController>();
        return firearm ? GiveWeaponWith(world, inventory, *given, *firearm) : 0;
    }
    ShotgunController* shotgun = given->GetComponent<ShotgunController>();
    return shotgun ? GiveWeaponWith(world, inventory, *given, *shotgun) : 0;
}

}  // namespace holdout
