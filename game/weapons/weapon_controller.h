#pragma once

#include "game/weapons/gun.h"

namespace holdout {

// A hitscan firearm: the pistol "Pistolet", the rifle "Kalash" or the submachine gun "Mp5",
// which differ only in their configured values and in the HUD icon their name selects. Fires
// one ray per shot with a square spread, reloads the clip from the reserve at once and lets
// the reload clip's length hold the timer back, drives the muzzle flash and the zoom, and
// keeps the HUD's ammunition text as clip / reserve. A new one holds 30 cartridges a clip and
// 65 in reserve, fires every 0.16 s and deals 20 a hit.
class WeaponController : public Gun {
public:
    static constexpr const char* kTypeName = "WeaponController";

    bool reloadIdle = false;  // from a reload until the fire timer is nearly ready
    bool automat = false;     // fires while the button is held instead of once per press
    float tochnost = 0;       // spread: largest sideways offset per unit of forward distance, >= 0
    bool s = true;            // an empty click may sound

    WeaponController();

    void Fire() override;
    void Reload() override;
    void AfterReloadFix();
    // The empty click, then 0.5 s in which no other click sounds.
    Routine EmptySound();

    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<WeaponController>& t);

private:
    void ShowIcon(GameMenu* hud) override;
    void HideIcon(GameMenu& hud) override;
};

}  // namespace holdout
