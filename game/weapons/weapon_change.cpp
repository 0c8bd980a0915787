/*
 * Switches the held weapon by deactivating one object and activating another. Every switch follows
 * the same order: PutAway while currentWeapon still names the old weapon, then the index change,
 * then BringCurrent for the new one. Update does this for the cycling and slot buttons, and
 * NewWeapon for the last list entry.
 */
#include "game/weapons/weapon_change.h"

#include "game/flow/controls.h"
#include "game/weapons/weapon_smouth1.h"
#include "game/weapons/weapon_smouth_change.h"
#include "game/weapons/weapon_zoom.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

namespace {

void SetWeaponActive(const std::vector<ObjectRef>& list, int index, bool active) {
    // An index outside the list or an empty reference is passed over, so callers need no checks of
    // their own.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (Object* weapon = list[static_cast<size_t>(index)].Get()) weapon->SetActive(active);
}

}  // namespace

void WeaponChange::PutAway() {
    World& world = GetWorld();
    // Zoom is dropped on the camera and the holder before the weapon goes, so the next one starts
    // unzoomed. The weapon's own zoom flag is not touched here.
    SetCameraZoom(world, false);
    if (WeaponSmouth1* sway = HolderSway(world)) sway->EnableZoom(false);
    SetWeaponActive(weaponList, currentWeapon, false);
}

void WeaponChange::BringCurrent() {
    SetWeaponActive(weaponList, currentWeapon, true);
    if (auto* motion = GetWorld().FindFirst<WeaponSmouthChange>()) motion->WSmouthChange();
}

void WeaponChange::Update() {
    const Input& input = GetWorld().Get<Input>();
    const int count = static_cast<int>(weaponList.size());
    // With a single weapon, cycling would only put it away and bring it straight back.
    if (input.GetButtonDown(controls::kRightButton) && count >= 2) {
        PutAway();
        currentWeapon += 1;
        // Wraps around at the end: with three weapons, index 2 goes to 3 and then to 0.
        if (currentWeapon > count - 1) currentWeapon = 0;
        BringCurrent();
    }
    if (input.GetButtonDown(controls::kLeftButton) && count >= 2) {
        PutAway();
        currentWeapon -= 1;
        // Wraps the other way: with three weapons, 0 goes to -1 and then to 2.
        if (currentWeapon < 0) currentWeapon = count - 1;
        BringCurrent();
    }
    for (size_t place = 0; place < controls::kWeaponSlotButtons.size(); ++place) {
        if (input.GetButtonDown(controls::kWeaponSlotButtons[place])) SelectWeapon(static_cast<int>(place));
    }
}

void WeaponChange::SelectWeapon(int place) {
    // There can be more slot buttons than carried weapons, so places past the list are ignored.
    // Choosing the held weapon again does nothing, which keeps its zoom and plays no switch
    // motion.
    if (place < 0 || place >= static_cast<int>(weaponList.size()) || place == currentWeapon) return;
    PutAway();
    currentWeapon = place;
    BringCurrent();
}

void WeaponChange::NewWeapon() {
    PutAway();
    // The new weapon must already be appended to weaponList. An empty list gives -1, which
    // SetWeaponActive passes over.
    currentWeapon = static_cast<int>(weaponList.size()) - 1;
    BringCurrent();
}

void WeaponChange::Describe(TypeBuilder<WeaponChange>& t) {
    t.Field("weaponList", &WeaponChange::weaponList, FieldRole::Configured, "carried weapons, in selection order")
        .Field("AllWeaponList", &WeaponChange::AllWeaponList, FieldRole::Configured,
               "every weapon by number: 0-2 firearms, 3 the shotgun")
        .Field("currentWeapon", &WeaponChange::currentWeapon, FieldRole::Configured, "into weaponList")
        .AtLeast(0, "index")
        .Operation("NewWeapon", &WeaponChange::NewWeapon);
}

}  // namespace holdout
