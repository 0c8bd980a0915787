/*
 * Runs the bat's swing in two stages: a press starts the animation and sound, and Update counts a
 * delay before Attack tests what the blow strikes. The swing timer and the blow's delay are
 * separate counters, both driven by frame time. Enabling and disabling the component switch the
 * HUD between the bat's display and the usual buttons.
 */
#include "game/weapons/bita_controller.h"

#include "game/flow/controls.h"
#include "game/flow/game_menu.h"
#include "game/flow/scene_names.h"
#include "game/weapons/enemy_hits.h"
#include "game/weapons/weapon_steps.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

constexpr float kSweepRadius = 0.5f;  // units
constexpr float kSweepLength = 1.5f;  // units the sphere's centre travels
constexpr float kSwingFade = 0.2f;    // seconds
constexpr float kNearClipPlane = 0.01f;

}  // namespace

// Runs at each enable. The HUD changes depend on the object's name, but the near clip plane is set
// for a bat of any name. A missing HUD or camera is passed over.
void BitaController::MyStart() {
    if (GetObject().name == scene_names::kBita) {
        if (GameMenu* hud = Hud(GetWorld())) {
            hud->ShowBitaImage();
            hud->HideReloadButton();
            hud->HideZoomButton();
        }
    }
    if (Camera* camera = MainCamera(GetWorld())) camera->nearClipPlane = kNearClipPlane;
}

// Undoes the HUD part of MyStart under the same name test, so the two must change together.
void BitaController::OnDisable() {
    if (GetObject().name != scene_names::kBita) return;
    if (GameMenu* hud = Hud(GetWorld())) {
        hud->HideBitaImage();
        hud->ShowReloadButton();
        hud->ShowZoomButton();
    }
}

void BitaController::Update() {
    World& world = GetWorld();
    const float dt = world.DeltaTime();
    // Counts only until it reaches fireSpeed, so waiting longer stores up no extra swings. It
    // begins at 0, so the first swing has to wait as well.
    if (_fireSpeed < fireSpeed) _fireSpeed += dt;
    if (world.Get<Input>().GetButtonDown(controls::kAttackButton) && _fireSpeed >= fireSpeed) {
        _fireSpeed = 0;
        // Flipped before the clip is chosen, so the field names the side of the swing now playing.
        // As it starts false, the first swing goes left.
        sweengSide = !sweengSide;
        const char* swing = sweengSide ? "MeleeSwingLeft" : "MeleeSwingRight";
        if (Animation* animation = AnimationOf(animObject)) {
            animation->Stop(swing);
            animation->CrossFade(swing, kSwingFade);
        }
        PlayClip(GetComponent<AudioSource>(), soundFire);
        attack = true;
    }
    // Checked in the same frame as the press, so that frame's time already counts: with frames of
    // 0.1 s, the default 0.2 s delay ends in the frame after the press. A press while a blow is
    // pending does not restart the delay.
    if (attack) {
        _attackDelay += dt;
        if (_attackDelay >= attackDelay) {
            Attack();
            _attackDelay = 0;
            attack = false;
        }
    }
}

// Pushes whatever body the sweep finds, then goes on to sound, damage and blood only for an enemy.
// Aim is read when the blow lands, not at the press, so turning the view in between moves the
// strike. With no camera or physics the blow is lost.
void BitaController::Attack() {
    World& world = GetWorld();
    const Camera* camera = MainCamera(world);
    const Physics* physics = world.Find<Physics>();
    if (!camera || !physics) return;
    const Object& eye = camera->GetObject();
    const Vec3 direction = eye.Forward();
    // The sphere's centre travels 1.5 units and its radius adds 0.5, so the blow reaches at most 2
    // units ahead of the eye.
    std::optional<RayHit> struck = physics->SphereCast(eye.Position(), kSweepRadius, direction, kSweepLength,
                                                       enemyLayer);
    if (!struck) return;
    // Stored only on a strike; a sweep that misses leaves the previous hit in place.
    hit = *struck;
    PushBody(hit, direction);
    if (!IsEnemy(hit)) return;
    PlayClip(GetComponent<AudioSource>(), soundHit);
    DamageEnemy(hit, damage);
    LeaveEffect(world, hit, bloodHit, nullptr);
}

void BitaController::Describe(TypeBuilder<BitaController>& t) {
    t.Field("enemyLayer", &BitaController::enemyLayer, FieldRole::Configured, "bit n is layer n")
        .Unit("layer mask")
        .Field("animObject", &BitaController::animObject, FieldRole::Configured,
               "model with \"MeleeSwingLeft\" and \"MeleeSwingRight\"")
        .Working("sweengSide", &BitaController::sweengSide, "true after a left swing")
        .Field("soundFire", &BitaController::soundFire, FieldRole::Configured, "clip name")
        .Sound()
        .Field("soundHit", &BitaController::soundHit, FieldRole::Configured, "clip name")
        .Sound()
        .Field("bloodHit", &BitaController::bloodHit)
        .Field("fireSpeed", &BitaController::fireSpeed, FieldRole::Configured, "between swings")
        .AtLeast(0, "s")
        .Working("_fireSpeed", &BitaController::_fireSpeed, "seconds, swing timer")
        .Field("damage", &BitaController::damage, FieldRole::Configured, "per blow")
        .AtLeast(0, "health")
        .Working("attack", &BitaController::attack, "a blow is pending")
        .Field("attackDelay", &BitaController::attackDelay, FieldRole::Configured,
               "from the press to the blow's hit test")
        .AtLeast(0, "s")
        .Working("_attackDelay", &BitaController::_attackDelay)
        .Unit("s")
        .Operation("MyStart", &BitaController::MyStart)
        .Operation("Attack", &BitaController::Attack);
}

}  // namespace holdout
