#include "game/weapons/weapon_controller.h"

#include "game/flow/game_menu.h"
#include "game/flow/mode_script.h"
#include "game/flow/scene_names.h"
#include "game/weapons/enemy_hits.h"
#include "game/weapons/weapon_smouth1.h"
#include "game/weapons/weapon_steps.h"
#include "game/weapons/weapon_zoom.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/controls.h"
#include "platform/input/input.h"

namespace holdout {

namespace {

constexpr float kReach = 100;  // units
constexpr float kEmptyClickLockout = 0.5f;  // seconds
// How near the fire timer must come to ready before a reload stops counting as under way.
constexpr float kAutomaticReloadSlack = 0.1f;
constexpr float kSingleShotReloadSlack = 0.5f;

}  // namespace

void WeaponController::OnEnable() {
    // A click lockout cut short by the weapon being put away would otherwise silence it for good.
    s = true;
    MyStart();
}

void WeaponController::MyStart() {
    World& world = GetWorld();
    GameMenu* hud = Hud(world);
    const std::string& name = GetObject().name;
    if (name == scene_names::kPistolet) {
        if (hud) hud->ShowPistoletImage();
    } else if (name == scene_names::kKalash) {
        if (hud) hud->ShowAvtomatImage();
    } else if (name == scene_names::kMp5) {
        if (WeaponSmouth1* sway = HolderSway(world)) sway->mp5 = true;
        if (hud) hud->ShowMp5Image();
    }
    m = ModeScript::m;  // as it stands: 2, the level arena's flag, must not read as Defense
    if (hud) hud->ShowAmmo();
    AmmoReload();
}

void WeaponController::Start() {
    if (_bullets > bulletsClip) _bullets = bulletsClip;
}

void WeaponController::OnDisable() {
    GameMenu* hud = Hud(GetWorld());
    if (!hud) return;
    const std::string& name = GetObject().name;
    if (name == scene_names::kPistolet) hud->HidePistoletImage();
    if (name == scene_names::kKalash) hud->HideAvtomatImage();
    if (name == scene_names::kMp5) {
        if (WeaponSmouth1* sway = HolderSway(GetWorld())) {
            sway->mp5 = false;
            hud->HideMp5Image();
        }
    }
    hud->HideAmmo();
}

void WeaponController::AmmoReload() {
    if (GameMenu* hud = Hud(GetWorld())) hud->SetAmmo(_bullets, bullets);
}

void WeaponController::Update() {
    World& world = GetWorld();
    const Input& input = world.Get<Input>();
    const float dt = world.DeltaTime();
    if (_fireSpeed < fireSpeed) _fireSpeed += dt;
    if (input.GetButtonDown(controls::kZoomButton)) ToggleZoom(world, _zoom);
    AfterReloadFix();
    UpdateMuzzleFlash(muzzleFlash, muzzleFlashTime, dt);
    if (_fireSpeed >= fireSpeed) {
        if (automat) {
            if (input.GetButton(controls::kAttackButton)) {
                if (_bullets + bullets >= 1) {
                    if (_bullets < 1) {
                        Reload();
                    } else {
                        Fire();
                    }
                } else if (s) {
                    StartRoutine(EmptySound());
                }
            }
        } else if (input.GetButtonDown(controls::kAttackButton)) {
            if (_bullets + bullets < 1) {
                PlayOnce(GetComponent<AudioSource>(), soundEmpty);
            } else if (_bullets < 1) {
                Reload();
            } else {
                Fire();
            }
        }
    }
    if (input.GetButtonDown(controls::kReloadButton)) Reload();
}

void WeaponController::AfterReloadFix() {
    const float slack = automat ? kAutomaticReloadSlack : kSingleShotReloadSlack;
    if (reloadIdle && _fireSpeed + slack >= fireSpeed) reloadIdle = false;
}

void WeaponController::Fire() {
    World& world = GetWorld();
    _fireSpeed = 0;
    if (Animation* animation = AnimationOf(animObject)) {
        animation->Stop("Fire");
        animation->Play("Fire");
    }
    FlashMuzzle(muzzleFlash, muzzleFlashTime);
    _bullets -= 1;
    PlayClip(GetComponent<AudioSource>(), soundFire);
    Random& random = world.GetRandom();
    xRange = random.Range(-tochnost, tochnost);
    yRange = random.Range(-tochnost, tochnost);
    const std::optional<ShotOrigin> origin = ShotOriginOf(world);
    const Vec3 direction = origin ? ShotDirection(*origin, xRange, yRange) : Vec3{};
    std::optional<RayHit> struck = origin ? CastShot(*origin, direction, kReach) : std::nullopt;
    if (struck) {
        hit = *struck;
        if (!IsEnemy(hit)) {
            StrikeSurface(world, hit, direction, metalHit);
        } else {
            int dealt = damage;
            if (IsHeadshot(hit)) {
                dealt = 3 * damage;
                ReportHeadshot(world, m);
            }
            DamageEnemy(hit, dealt);
            LeaveEffect(world, hit, bloodHit, nullptr);
        }
    }
    AmmoReload();
}

void WeaponController::Reload() {
    HideMuzzleFlash(muzzleFlash);
    if (bullets != 0 && _bullets != bulletsClip) {
        const int total = _bullets + bullets;
        if (total >= bulletsClip) {
            bullets = total - bulletsClip;
            _bullets = bulletsClip;
        } else {
            bullets = 0;
            _bullets = total;
        }
        Animation* animation = AnimationOf(animObject);
        _fireSpeed = animation ? -animation->Length("Reload") : 0;
        if (animation) animation->CrossFade("Reload", 0.3f);
        PlayClip(GetComponent<AudioSource>(), soundReload);
        reloadIdle = true;
    }
    AmmoReload();
}

Routine WeaponController::EmptySound() {
    s = false;
    PlayOnce(GetComponent<AudioSource>(), soundEmpty);
    co_await Seconds{kEmptyClickLockout};
    s = true;
}

void WeaponController::Describe(TypeBuilder<WeaponController>& t) {
    t.Working("reloadIdle", &WeaponController::reloadIdle, "a reload is under way")
        .Field("bulletsClip", &WeaponController::bulletsClip, FieldRole::Configured, "cartridges, >= 1")
        .Field("bullets", &WeaponController::bullets, FieldRole::Configured, "reserve cartridges, >= 0")
        .Field("_bullets", &WeaponController::_bullets, FieldRole::Configured, "cartridges in the clip")
        .Field("automat", &WeaponController::automat, FieldRole::Configured, "fires while held")
        .Field("tochnost", &WeaponController::tochnost, FieldRole::Configured,
               "largest sideways offset per unit forward, >= 0")
        .Working("xRange", &WeaponController::xRange)
        .Working("yRange", &WeaponController::yRange)
        .Field("animObject", &WeaponController::animObject, FieldRole::Configured, "model with \"Fire\" and \"Reload\"")
        .Field("muzzleFlash", &WeaponController::muzzleFlash)
        .Field("metalHit", &WeaponController::metalHit)
        .Field("bloodHit", &WeaponController::bloodHit)
        .Field("soundFire", &WeaponController::soundFire, FieldRole::Configured, "clip name")
        .Field("soundReload", &WeaponController::soundReload, FieldRole::Configured, "clip name")
        .Field("soundEmpty", &WeaponController::soundEmpty, FieldRole::Configured, "clip name")
        .Field("fireSpeed", &WeaponController::fireSpeed, FieldRole::Configured, "seconds between shots, > 0")
        .Working("_fireSpeed", &WeaponController::_fireSpeed, "seconds, fire timer")
        .Field("damage", &WeaponController::damage, FieldRole::Configured, "per hit, >= 0")
        .Working("muzzleFlashTime", &WeaponController::muzzleFlashTime, "seconds, negative while shown")
        .Working("_zoom", &WeaponController::_zoom)
        .Working("s", &WeaponController::s, "an empty click may sound")
        .Working("m", &WeaponController::m, "the mode flag: 0 Survival, 1 Defense, 2 level sequence")
        .Operation("MyStart", &WeaponController::MyStart)
        .Operation("AmmoReload", &WeaponController::AmmoReload)
        .Operation("Fire", &WeaponController::Fire)
        .Operation("Reload", &WeaponController::Reload)
        .Operation("AfterReloadFix", &WeaponController::AfterReloadFix)
        .NamedRoutine("EmptySound", &WeaponController::EmptySound);
}

}  // namespace holdout
