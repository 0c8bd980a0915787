#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

// A hitscan firearm: the pistol "Pistolet", the rifle "Kalash" or the submachine gun "Mp5",
// which differ only in their configured values and in the HUD icon their name selects. Fires
// one ray per shot with a square spread, reloads from the reserve, drives the muzzle flash and
// the zoom, and keeps the HUD's ammunition text as clip / reserve.
class WeaponController : public Component {
public:
    static constexpr const char* kTypeName = "WeaponController";

    bool reloadIdle = false;  // from a reload until the fire timer is nearly ready
    int bulletsClip = 30;     // clip capacity, cartridges, >= 1
    int bullets = 65;         // reserve outside the clip, cartridges, >= 0
    int _bullets = 30;        // in the clip, cartridges
    bool automat = false;     // fires while the button is held instead of once per press
    float tochnost = 0;       // spread: largest sideways offset per unit of forward distance, >= 0
    float xRange = 0;         // horizontal offset of the last shot
    float yRange = 0;         // vertical offset of the last shot
    ObjectRef animObject;     // the model; its clip player holds "Fire" and "Reload"
    ObjectRef muzzleFlash;    // the flash: its renderers shown or hidden, turned per shot
    TemplateRef metalHit;     // impact on anything but an enemy
    TemplateRef bloodHit;     // impact on an enemy
    std::string soundFire;
    std::string soundReload;
    std::string soundEmpty;
    float fireSpeed = 0.16f;  // seconds between shots, > 0
    float _fireSpeed = 0;     // fire timer, seconds: 0 after a shot, minus the reload clip after a reload
    int damage = 20;          // per hit, before the headshot multiplier
    float muzzleFlashTime = 0;  // the flash shows while this is negative, seconds
    bool _zoom = false;       // this weapon's zoom toggle
    RayHit hit;               // the last shot's hit
    bool s = true;            // an empty click may sound
    int m = 0;                // the mode flag as set up: the director of headshots

    void MyStart();
    // The HUD's ammunition text from _bullets and bullets.
    void AmmoReload();
    void Fire();
    void Reload();
    void AfterReloadFix();
    // The empty click, then 0.5 s in which no other click sounds.
    Routine EmptySound();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<WeaponController>& t);
};

}  // namespace holdout
