/*
 * Runs the shotgun: Update advances the fire timer, then handles zoom, flash, attack and reload in
 * that order. Fire and Reload share the timer _fireSpeed and both set it back to zero, so loading
 * a shell delays the next shot just as a shot delays loading. Fire casts a fan of separate rays
 * and gathers their headshots into one report. Both refresh the ammunition display after changing
 * the counts.
 */
#include "game/weapons/shotgun_controller.h"

#include "game/flow/controls.h"
#include "game/flow/game_menu.h"
#include "game/flow/scene_names.h"
#include "game/weapons/enemy_hits.h"
#include "game/weapons/weapon_steps.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

namespace {

constexpr int kPellets = 15;
constexpr float kReach = 50;             // units
// With the default fireSpeed of 1.08 s a shell loads after about 0.98 s.
constexpr float kShellLoadShare = 1.1f;  // a shell loads once the timer reaches fireSpeed / this

}  // namespace

ShotgunController::ShotgunController() : Gun(8, 16, 1.08f, 6) {}

void ShotgunController::ShowIcon(GameMenu* hud) {
    // The HUD may be null here, while HideIcon takes a reference and needs one.
    if (hud && GetObject().name == scene_names::kShotgun) hud->ShowShotgunImage();
}

void ShotgunController::HideIcon(GameMenu& hud) {
    if (GetObject().name == scene_names::kShotgun) hud.HideShotgunImage();
}

void ShotgunController::Update() {
    World& world = GetWorld();
    const Input& input = world.Get<Input>();
    const float dt = world.DeltaTime();
    AdvanceFireTimer(dt);
    ZoomOnPress(input);
    UpdateFlash(dt);
    // A shot needs the full fireSpeed, but a held reload resets the timer at about 0.98 of 1.08 s,
    // so while shells keep loading a press normally finds the gun not ready.
    if (input.GetButtonDown(controls::kAttackButton) && _fireSpeed >= fireSpeed) SingleShotPress();
    if (input.GetButton(controls::kReloadButton)) Reload();
}

void ShotgunController::Fire() {
    World& world = GetWorld();
    _fireSpeed = 0;
    if (Animation* animation = AnimationOf(animObject)) {
        // Stopping first lets the clip start over when the previous shot's animation is still
        // playing.
        animation->Stop("Fire");
        animation->CrossFade("Fire", 0.5f);
    }
    FlashMuzzle(muzzleFlash, muzzleFlashTime);
    _bullets -= 1;
    AmmoReload();
    PlayClip(GetComponent<AudioSource>(), soundFire);
    bool headshot = false;
    Random& random = world.GetRandom();
    const std::optional<ShotOrigin> origin = ShotOriginOf(world);
    for (int pellet = 0; pellet < kPellets; ++pellet) {
        // Both offsets are drawn before the origin check, so a shot takes the same 30 random
        // numbers with or without an origin. At 10 units forward, an offset of 0.12 puts a pellet
        // 1.2 units aside.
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
            const EnemyHit strike = HitOnEnemy(hit, damage);
            // Damage is dealt pellet by pellet, but headshots only set this flag, so several in
            // one shot still count once.
            headshot = headshot || strike.headshot;
            DamageEnemy(hit, strike.damage);
            LeaveEffect(world, hit, bloodHit, nullptr);
        }
    }
    if (headshot) ReportHeadshot(world, m);
}

void ShotgunController::Reload() {
    HideMuzzleFlash(muzzleFlash);
    // The flash is hidden even when nothing loads. Each call moves one shell, so the two counts
    // keep their sum: 5 and 16 become 6 and 15.
    if (_fireSpeed < fireSpeed / kShellLoadShare || bullets == 0 || _bullets == bulletsClip) return;
    bullets -= 1;
    _bullets += 1;
    _fireSpeed = 0;
    if (Animation* animation = AnimationOf(animObject)) animation->CrossFade("Reload", 0.3f);
    PlayClip(GetComponent<AudioSource>(), soundReload);
    AmmoReload();
}

void ShotgunController::Describe(TypeBuilder<ShotgunController>& t) {
    DescribeAmmunition(t);
    DescribeParts(t);
    t.Working<float>("xRange", &ShotgunController::xRange).Working<float>("yRange", &ShotgunController::yRange);
    DescribeShotState(t);
    t.Working<int>("m", &ShotgunController::m, "the mode flag: 0 Survival, 1 Defense, 2 level sequence");
    DescribeOperations(t);
}

}  // namespace holdout
