#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

class Camera;
class GameMenu;
class MatchDirector;

// The pump shotgun "Shotgun": as the firearm, except that a shot is a fixed fan of 15 pellet
// rays of shorter reach with at most one headshot reported, pellets ignore enemy remains, it
// fires once per press, and it loads one shell at a time while the reload button is held.
class ShotgunController : public Component {
public:
    static constexpr const char* kTypeName = "ShotgunController";
    static constexpr float kSpread = 0.12f;  // each sideways offset of a pellet, per unit forward

    int bulletsClip = 8;      // magazine capacity, shells, >= 1
    int bullets = 16;         // reserve, shells, >= 0
    int _bullets = 8;         // in the magazine, shells
    ObjectRef animObject;     // the model; its clip player holds "Fire" and "Reload"
    ObjectRef muzzleFlash;    // the flash: its renderers shown or hidden, turned per shot
    TemplateRef metalHit;     // impact on anything but an enemy
    TemplateRef bloodHit;     // impact on an enemy
    std::string soundFire;
    std::string soundReload;
    std::string soundEmpty;
    float fireSpeed = 1.08f;  // seconds between shots, > 0; a shell loads after fireSpeed / 1.1
    float _fireSpeed = 0;     // fire timer, seconds: 0 after a shot or a loaded shell
    int damage = 6;           // per pellet, before the headshot multiplier
    float xRange = 0;         // horizontal offset of the last pellet
    float yRange = 0;         // vertical offset of the last pellet
    float muzzleFlashTime = 0;  // the flash shows while this is negative, seconds
    bool _zoom = false;       // this weapon's zoom toggle
    RayHit hit;               // the last pellet's hit
    int m = 0;                // the mode flag as set up: the director of headshots

    void MyStart();
    void AmmoReload();
    void Fire();
    // Loads one shell, when the timer, the reserve and the magazine allow.
    void Reload();

    void OnEnable() override { MyStart(); }
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<ShotgunController>& t);

private:
    Ref<GameMenu> hud_;      // the HUD last found
    Ref<Camera> camera_;     // the main camera last found
    Ref<MatchDirector> director_;  // the director of headshots last found
};

}  // namespace holdout
