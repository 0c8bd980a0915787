/*
 * Runs a firearm from frame to frame: Update advances the fire timer, handles zoom, reload state
 * and flash, then reads the attack and reload buttons. Firing is gated by _fireSpeed, which counts
 * up to fireSpeed; Fire sets it to zero and Reload sets it below zero to hold shots back for the
 * length of the animation. Automatic guns are handled here while the button is held, and the
 * others go through SingleShotPress on each press. The ammunition display is refreshed after
 * either operation.
 */
#include "game/weapons/weapon_controller.h"

#include "game/flow/controls.h"
#include "game/flow/game_menu.h"
#include "game/flow/scene_names.h"
#include "game/weapons/enemy_hits.h"
#include "game/weapons/weapon_smouth1.h"
#include "game/weapons/weapon_steps.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

namespace {

constexpr float kReach = 100;               // units
constexpr float kEmptyClickLockout = 0.5f;  // seconds
// How near the fire timer must come to ready before a reload stops counting as under way.
constexpr float kAutomaticReloadSlack = 0.1f;
// Larger than the automatic slack, so a single-shot gun's reloadIdle clears earlier relative to
// its fire timer.
constexpr float kSingleShotReloadSlack = 0.5f;

}  // namespace

WeaponController::WeaponController() : Gun(30, 65, 0.16f, 20) {}

void WeaponController::OnEnable() {
    // A click lockout cut short by the weapon being put away would otherwise silence it for good.
    s = true;
    MyStart();
}

void WeaponController::ShowIcon(GameMenu* hud) {
    const std::string& name = GetObject().name;
    if (name == scene_names::kPistolet) {
        if (hud) hud->ShowPistoletImage();
    } else if (name == scene_names::kKalash) {
        if (hud) hud->ShowAvtomatImage();
    } else if (name == scene_names::kMp5) {
        // The sway flag is set even without a HUD, because it selects the holder's aiming position
        // and bob limit and not just an icon.
        if (WeaponSmouth1* sway = HolderSway(GetWorld())) sway->mp5 = true;
        if (hud) hud->ShowMp5Image();
    }
}

void WeaponController::HideIcon(GameMenu& hud) {
    const std::string& name = GetObject().name;
    if (name == scene_names::kPistolet) hud.HidePistoletImage();
    if (name == scene_names::kKalash) hud.HideAvtomatImage();
    if (name == scene_names::kMp5) {
        if (WeaponSmouth1* sway = HolderSway(GetWorld())) {
            sway->mp5 = false;
            hud.HideMp5Image();
        }
    }
}

void WeaponController::Update() {
    World& world = GetWorld();
    const Input& input = world.Get<Input>();
    const float dt = world.DeltaTime();
    AdvanceFireTimer(dt);
    ZoomOnPress(input);
    // Runs after the timer has advanced, so reloadIdle reflects this frame's value.
    AfterReloadFix();
    UpdateFlash(dt);
    if (_fireSpeed >= fireSpeed) {
        if (automat) {
            // The button is read as held, so this branch runs again on each ready frame. While s
            // is false the empty click is not started again.
            if (input.GetButton(controls::kAttackButton)) {
                if (HasAmmunition()) {
                    ReloadOrFire();
                } else if (s) {
                    StartRoutine(EmptySound());
                }
            }
        } else if (input.GetButtonDown(controls::kAttackButton)) {
            SingleShotPress();
        }
    }
    if (input.GetButtonDown(controls::kReloadButton)) Reload();
}

void WeaponController::AfterReloadFix() {
    const float slack = automat ? kAutomaticReloadSlack : kSingleShotReloadSlack;
    // With fireSpeed 0.16, an automatic gun clears the flag once the timer reaches 0.06, a
    // single-shot gun already at -0.34. Shots still wait for the full 0.16.
    if (reloadIdle && _fireSpeed + slack >= fireSpeed) reloadIdle = false;
}

void WeaponController::Fire() {
    World& world = GetWorld();
    // Restarts the wait between shots. Fire checks neither the timer nor the clip, so callers must
    // have done both.
    _fireSpeed = 0;
    if (Animation* animation = AnimationOf(animObject)) {
        // Without the stop, a shot fired during the previous shot's animation would not start it
        // from the beginning.
        animation->Stop("Fire");
        animation->Play("Fire");
    }
    FlashMuzzle(muzzleFlash, muzzleFlashTime);
    _bullets -= 1;
    PlayClip(GetComponent<AudioSource>(), soundFire);
    Random& random = world.GetRandom();
    // Independent draws for the two axes make the spread square. They come before the origin is
    // known, so a shot uses two random numbers even when it cannot be cast.
    xRange = random.Range(-tochnost, tochnost);
    yRange = random.Range(-tochnost, tochnost);
    const std::optional<ShotOrigin> origin = ShotOriginOf(world);
    const Vec3 direction = origin ? ShotDirection(*origin, xRange, yRange) : Vec3{};
    std::optional<RayHit> struck = origin ? CastShot(*origin, direction, kReach) : std::nullopt;
    // A miss leaves hit as it was, so the field holds the last thing struck, not necessarily the
    // result of the latest shot.
    if (struck) {
        hit = *struck;
        if (!IsEnemy(hit)) {
            StrikeSurface(world, hit, direction, metalHit);
        } else {
            const EnemyHit strike = HitOnEnemy(hit, damage);
            if (strike.headshot) ReportHeadshot(world, m);
            DamageEnemy(hit, strike.damage);
            LeaveEffect(world, hit, bloodHit, nullptr);
        }
    }
    AmmoReload();
}

void WeaponController::Reload() {
    HideMuzzleFlash(muzzleFlash);
    // An empty reserve or a full clip changes no counts and starts no animation, but the flash is
    // still hidden and the display refreshed.
    if (bullets != 0 && _bullets != bulletsClip) {
        const int total = _bullets + bullets;
        if (total >= bulletsClip) {
            // Cartridges left in the clip are kept: 12 in a clip of 30 with 65 in reserve make 77,
            // so the clip becomes 30 and the reserve 47.
            bullets = total - bulletsClip;
            _bullets = bulletsClip;
        } else {
            // Too few to fill the clip: 12 and 10 give a clip of 22 and an empty reserve.
            bullets = 0;
            _bullets = total;
        }
        Animation* animation = AnimationOf(animObject);
        // The counts change at once, but the timer starts below zero: a 2 s animation at fireSpeed
        // 0.16 delays the next shot by 2.16 s. Without an animation only the normal interval
        // applies.
        _fireSpeed = animation ? -animation->Length("Reload") : 0;
        if (animation) animation->CrossFade("Reload", 0.3f);
        PlayClip(GetComponent<AudioSource>(), soundReload);
        reloadIdle = true;
    }
    AmmoReload();
}

Routine WeaponController::EmptySound() {
    // Cleared before the click, so a held button cannot start a second routine while this one
    // waits.
    s = false;
    PlayEmptyClick();
    co_await Seconds{kEmptyClickLockout};
    s = true;
}

void WeaponController::Describe(TypeBuilder<WeaponController>& t) {
    t.Working("reloadIdle", &WeaponController::reloadIdle, "a reload is under way");
    DescribeAmmunition(t);
    t.Field("automat", &WeaponController::automat, FieldRole::Configured, "fires while held")
        .Field("tochnost", &WeaponController::tochnost, FieldRole::Configured,
               "largest sideways offset per unit forward")
        .AtLeast(0, "units/unit")
        .Working<float>("xRange", &WeaponController::xRange)
        .Working<float>("yRange", &WeaponController::yRange);
    DescribeParts(t);
    DescribeShotState(t);
    t.Working("s", &WeaponController::s, "an empty click may sound")
        .Working<int>("m", &WeaponController::m, "the mode flag: 0 Survival, 1 Defense, 2 level sequence");
    DescribeOperations(t);
    t.Operation("AfterReloadFix", &WeaponController::AfterReloadFix)
        .NamedRoutine("EmptySound", &WeaponController::EmptySound);
}

}  // namespace holdout
