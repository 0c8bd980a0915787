#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

class GameMenu;
class Input;

// What the firearm and the shotgun share: the ammunition in the clip and the reserve with the
// HUD's clip / reserve text, the fire timer, the zoom toggle, the muzzle flash, the model, the
// impact effects and the sounds, and the set-up on enable and disable. Each controller adds
// its own trigger, shot and reload, and the HUD icon its object's name selects.
class Gun : public Component {
public:
    int bulletsClip;        // clip (magazine) capacity, rounds
    int bullets;            // reserve outside the clip, rounds
    int _bullets;           // in the clip, rounds
    ObjectRef animObject;   // the model; its clip player holds "Fire" and "Reload"
    ObjectRef muzzleFlash;  // the flash: its renderers shown or hidden, turned per shot
    TemplateRef metalHit;   // impact on anything but an enemy
    TemplateRef bloodHit;   // impact on an enemy
    std::string soundFire;
    std::string soundReload;
    std::string soundEmpty;
    float fireSpeed;            // seconds between shots
    float _fireSpeed = 0;       // fire timer, seconds: counts up to fireSpeed
    int damage;                 // per ray that strikes, before the headshot multiplier
    float xRange = 0;           // horizontal offset of the last ray
    float yRange = 0;           // vertical offset of the last ray
    float muzzleFlashTime = 0;  // the flash shows while this is negative, seconds
    bool _zoom = false;         // this weapon's zoom toggle
    RayHit hit;                 // the last ray's hit
    int m = 0;                  // the mode flag as set up: the director of headshots

    // Set-up for the HUD and the director selector: the weapon's icon, the mode flag's copy,
    // the ammunition text shown and filled.
    void MyStart();
    // The HUD's ammunition text from _bullets and bullets.
    void AmmoReload();
    virtual void Fire() = 0;
    virtual void Reload() = 0;

    void OnEnable() override { MyStart(); }
    // Before the first frame: a clip fuller than its capacity is cut to it.
    void Start() override;
    // The icon and the ammunition text hidden, while the HUD is there.
    void OnDisable() override;

protected:
    Gun(int clip, int reserve, float secondsBetweenShots, int damagePerHit);

    // The icon that the object's name selects, shown on (hud may be absent) or hidden from the HUD.
    virtual void ShowIcon(GameMenu* hud) = 0;
    virtual void HideIcon(GameMenu& hud) = 0;

    // The per-frame steps both follow.
    void AdvanceFireTimer(float dt);       // counts up while below fireSpeed
    void ZoomOnPress(const Input& input);  // a press of the zoom button toggles it
    void UpdateFlash(float dt);            // the muzzle flash shown while its timer runs
    bool HasAmmunition() const { return _bullets + bullets >= 1; }
    // A press with the timer ready on a single-shot gun: the empty click without ammunition,
    // a reload with an empty clip, a shot otherwise.
    void SingleShotPress();
    // A reload with an empty clip, a shot otherwise.
    void ReloadOrFire();
    void PlayEmptyClick();

    // Fields and operations both describe, for their Describe.
    template <class T>
    static void DescribeAmmunition(TypeBuilder<T>& t);
    template <class T>
    static void DescribeParts(TypeBuilder<T>& t);  // animObject to damage
    template <class T>
    static void DescribeShotState(TypeBuilder<T>& t);  // muzzleFlashTime and _zoom
    template <class T>
    static void DescribeOperations(TypeBuilder<T>& t);
};

template <class T>
void Gun::DescribeAmmunition(TypeBuilder<T>& t) {
    t.template Field<int>("bulletsClip", &T::bulletsClip, FieldRole::Configured, "clip capacity")
        .AtLeast(1, "rounds")
        .template Field<int>("bullets", &T::bullets, FieldRole::Configured, "reserve")
        .AtLeast(0, "rounds")
        .template Field<int>("_bullets", &T::_bullets, FieldRole::Configured, "in the clip")
        .AtLeast(0, "rounds");
}

template <class T>
void Gun::DescribeParts(TypeBuilder<T>& t) {
    t.template Field<ObjectRef>("animObject", &T::animObject, FieldRole::Configured,
                                "model with \"Fire\" and \"Reload\"")
        .template Field<ObjectRef>("muzzleFlash", &T::muzzleFlash)
        .template Field<TemplateRef>("metalHit", &T::metalHit)
        .template Field<TemplateRef>("bloodHit", &T::bloodHit)
        .template Field<std::string>("soundFire", &T::soundFire, FieldRole::Configured, "clip name")
        .Sound()
        .template Field<std::string>("soundReload", &T::soundReload, FieldRole::Configured, "clip name")
        .Sound()
        .template Field<std::string>("soundEmpty", &T::soundEmpty, FieldRole::Configured, "clip name")
        .Sound()
        .template Field<float>("fireSpeed", &T::fireSpeed, FieldRole::Configured, "between shots")
        .AtLeast(0, "s")
        .template Working<float>("_fireSpeed", &T::_fireSpeed, "seconds, fire timer")
        .template Field<int>("damage", &T::damage, FieldRole::Configured, "per hit")
        .AtLeast(0, "health");
}

template <class T>
void Gun::DescribeShotState(TypeBuilder<T>& t) {
    t.template Working<float>("muzzleFlashTime", &T::muzzleFlashTime, "seconds, negative while shown")
        .template Working<bool>("_zoom", &T::_zoom);
}

template <class T>
void Gun::DescribeOperations(TypeBuilder<T>& t) {
    t.Operation("MyStart", &T::MyStart)
        .Operation("AmmoReload", &T::AmmoReload)
        .Operation("Fire", &T::Fire)
        .Operation("Reload", &T::Reload);
}

}  // namespace holdout
