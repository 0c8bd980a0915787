#include "game/weapons/shotgun_controller.h"

#include "game/flow/game_menu.h"
#include "game/flow/mode_script.h"
#include "game/flow/scene_names.h"
#include "game/weapons/enemy_hits.h"
#include "game/weapons/weapon_steps.h"
#include "game/weapons/weapon_zoom.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/controls.h"
#include "platform/input/input.h"

namespace holdout {

namespace {

constexpr int kPellets = 15;
constexpr float kReach = 50;      // units
constexpr float kShellLoadShare = 1.1f;  // a shell loads once the timer reaches fireSpeed / this

}  // namespace

void ShotgunController::MyStart() {
    GameMenu* hud = Hud(GetWorld(), hud_);
    if (hud && GetObject().name == scene_names::kShotgun) hud->ShowShotgunImage();
    m = ModeScript::m;  // as it stands: 2, the level arena's flag, must not read as Defense
    if (hud) hud->ShowAmmo();
    AmmoReload();
}

void ShotgunController::Start() {
    if (_bullets > bulletsClip) _bullets = bulletsClip;
}

void ShotgunController::OnDisable() {
    GameMenu* hud = Hud(GetWorld(), hud_);
    if (!hud) return;
    if (GetObject().name == scene_names::kShotgun) hud->HideShotgunImage();
    hud->HideAmmo();
}

void ShotgunController::AmmoReload() {
    if (GameMenu* hud = Hud(GetWorld(), hud_)) hud->SetAmmo(_bullets, bullets);
}

void ShotgunController::Update() {
    World& world = GetWorld();
    const Input& input = world.Get<Input>();
    const float dt = world.DeltaTime();
    if (_fireSpeed < fireSpeed) _fireSpeed += dt;
    if (input.GetButtonDown(controls::kZoomButton)) ToggleZoom(world, _zoom);
    UpdateMuzzleFlash(muzzleFlash, muzzleFlashTime, dt);
    if (input.GetButtonDown(controls::kAttackButton) && _fireSpeed >= fireSpeed) {
        if (_bullets + bullets < 1) {
            PlayOnce(GetComponent<AudioSource>(), soundEmpty);
        } else if (_bullets < 1) {
            Reload();
        } else {
            Fire();
        }
    }
    if (input.GetButton(controls::kReloadButton)) Reload();
}

void ShotgunController::Fire() {
    World& world = GetWorld();
    _fireSpeed = 0;
    if (Animation* animation = AnimationOf(animObject)) {
        animation->Stop("Fire");
        animation->CrossFade("Fire", 0.5f);
    }
    FlashMuzzle(muzzleFlash, muzzleFlashTime);
    _bullets -= 1;
    AmmoReload();
    PlayClip(GetComponent<AudioSource>(), soundFire);
    bool headshot = false;
    Random& random = world.GetRandom();
    const std::optional<ShotOrigin> origin = ShotOriginOf(world, camera_);
    for (int pellet = 0; pellet < kPellets; ++pellet) {
        xRange = random.Range(-kSpread, kSpread);
        yRange = random.Range(-kSpread, kSpread);
        if (!origin) continue;
        const Vec3 direction = ShotDirection(*origin, xRange, yRange);
        std::optional<RayHit> struck = CastShot(*origin, direction, kReach);
        if (!struck) continue;
        hit = *struck;
        if (!IsEnemy(hit)) {
            StrikeSurface(world, hit, direction, metalHit);
        } else if (!IsRemains(hit)) {
            int dealt = damage;
            if (IsHeadshot(hit)) {
                dealt = 3 * damage;
                headshot = true;
            }
            DamageEnemy(hit, dealt);
            LeaveEffect(world, hit, bloodHit, nullptr);
        }
    }
    if (headshot) ReportHeadshot(world, m, director_);
}

void ShotgunController::Reload() {
    HideMuzzleFlash(muzzleFlash);
    if (_fireSpeed < fireSpeed / kShellLoadShare || bullets == 0 || _bullets == bulletsClip) return;
    bullets -= 1;
    _bullets += 1;
    _fireSpeed = 0;
    if (Animation* animation = AnimationOf(animObject)) animation->CrossFade("Reload", 0.3f);
    PlayClip(GetComponent<AudioSource>(), soundReload);
    AmmoReload();
}

void ShotgunController::Describe(TypeBuilder<ShotgunController>& t) {
    t.Field("bulletsClip", &ShotgunController::bulletsClip, FieldRole::Configured, "shells, >= 1")
        .Field("bullets", &ShotgunController::bullets, FieldRole::Configured, "reserve shells, >= 0")
        .Field("_bullets", &ShotgunController::_bullets, FieldRole::Configured, "shells in the magazine")
        .Field("animObject", &ShotgunController::animObject, FieldRole::Configured,
               "model with \"Fire\" and \"Reload\"")
        .Field("muzzleFlash", &ShotgunController::muzzleFlash)
        .Field("metalHit", &ShotgunController::metalHit)
        .Field("bloodHit", &ShotgunController::bloodHit)
        .Field("soundFire", &ShotgunController::soundFire, FieldRole::Configured, "clip name")
        .Field("soundReload", &ShotgunController::soundReload, FieldRole::Configured, "clip name")
        .Field("soundEmpty", &ShotgunController::soundEmpty, FieldRole::Configured, "clip name")
        .Field("fireSpeed", &ShotgunController::fireSpeed, FieldRole::Configured, "seconds between shots, > 0")
        .Working("_fireSpeed", &ShotgunController::_fireSpeed, "seconds, fire timer")
        .Field("damage", &ShotgunController::damage, FieldRole::Configured, "per pellet, >= 0")
        .Working("xRange", &ShotgunController::xRange)
        .Working("yRange", &ShotgunController::yRange)
        .Working("muzzleFlashTime", &ShotgunController::muzzleFlashTime, "seconds, negative while shown")
        .Working("_zoom", &ShotgunController::_zoom)
        .Working("m", &ShotgunController::m, "the mode flag: 0 Survival, 1 Defense, 2 level sequence")
        .Operation("MyStart", &ShotgunController::MyStart)
        .Operation("AmmoReload", &ShotgunController::AmmoReload)
        .Operation("Fire", &ShotgunController::Fire)
        .Operation("Reload", &ShotgunController::Reload);
}

}  // namespace holdout
