/*
 * Holds the steps that the gun controllers build on: HUD set-up, timers, zoom, and the choice
 * between click, reload and shot. Fire, Reload and the icon come from the derived class, which
 * calls the per-frame steps itself.
 */
#include "game/weapons/gun.h"

#include "game/flow/controls.h"
#include "game/flow/game_menu.h"
#include "game/flow/mode_script.h"
#include "game/weapons/weapon_steps.h"
#include "game/weapons/weapon_zoom.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

Gun::Gun(int clip, int reserve, float secondsBetweenShots, int damagePerHit)
    : bulletsClip(clip), bullets(reserve), _bullets(clip), fireSpeed(secondsBetweenShots), damage(damagePerHit) {}

void Gun::MyStart() {
    GameMenu* hud = Hud(GetWorld());
    ShowIcon(hud);
    m = ModeScript::m;  // as it stands: 2, the level arena's flag, must not read as Defense
    if (hud) hud->ShowAmmo();
    AmmoReload();
}

void Gun::Start() {
    if (_bullets > bulletsClip) _bullets = bulletsClip;
}

void Gun::OnDisable() {
    GameMenu* hud = Hud(GetWorld());
    if (!hud) return;
    HideIcon(*hud);
    hud->HideAmmo();
}

void Gun::AmmoReload() {
    if (GameMenu* hud = Hud(GetWorld())) hud->SetAmmo(_bullets, bullets);
}

void Gun::AdvanceFireTimer(float dt) {
    // Stops counting once ready, so a long pause does not store up shots.
    if (_fireSpeed < fireSpeed) _fireSpeed += dt;
}

void Gun::ZoomOnPress(const Input& input) {
    if (input.GetButtonDown(controls::kZoomButton)) ToggleZoom(GetWorld(), _zoom);
}

void Gun::UpdateFlash(float dt) { UpdateMuzzleFlash(muzzleFlash, muzzleFlashTime, dt); }

// With clip and reserve written as clip/reserve, 0/0 clicks, 0/30 reloads and 5/0 fires.
void Gun::SingleShotPress() {
    if (!HasAmmunition()) {
        PlayEmptyClick();
    } else {
        ReloadOrFire();
    }
}

// Does not look at the reserve, so a caller should check HasAmmunition first, as SingleShotPress
// does.
void Gun::ReloadOrFire() {
    if (_bullets < 1) {
        Reload();
    } else {
        Fire();
    }
}

void Gun::PlayEmptyClick() { PlayOnce(GetComponent<AudioSource>(), soundEmpty); }

}  // namespace holdout
