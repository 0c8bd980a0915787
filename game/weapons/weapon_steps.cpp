/*
 * Carries a shot from its origin to its effects in free functions that keep no changing state, so
 * the flash timer belongs to the caller. ShotOriginOf, ShotDirection and CastShot lead to a
 * RayHit; IsEnemy then tells hits for HitOnEnemy from those for StrikeSurface. Objects, sources
 * and bodies are looked up at each use, and a missing one skips its step.
 */
#include "game/weapons/weapon_steps.h"

#include "game/flow/game_menu.h"
#include "game/flow/hit_feedback.h"
#include "game/flow/match_director.h"
#include "game/flow/scene_names.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/view/camera.h"
#include "platform/view/renderer.h"

namespace holdout {

namespace {

constexpr float kFlashSeconds = 0.1f;
constexpr float kFlashTurnDegrees = 150;
constexpr float kHeadHeight = 1.7f;  // world units; enemies stand on a floor at 0
constexpr int kHeadshotMultiplier = 3;
// Lifts the effect out of the surface's own plane, where the two would flicker against each other.
constexpr float kSurfaceOffset = 0.001f;
constexpr float kEffectSeconds = 1;
constexpr float kPushForce = 10;  // newtons

void SetFlashShown(const ObjectRef& flash, bool shown) {
    Object* object = flash.Get();
    if (!object) return;
    for (Renderer* renderer : object->GetComponents<Renderer>()) renderer->SetEnabled(shown);
}

// A rotation whose up axis is exactly n.
Quat UpAlong(Vec3 n) {
    Vec3 forward = Cross(Vec3::Right(), n);
    // A normal along the x axis makes the first product vanish and leaves LookRotation no
    // direction. For n = (1, 0, 0) the second product gives (0, 0, 1).
    if (Length(forward) < 1e-4f) forward = Cross(n, Vec3::Up());
    return Quat::LookRotation(forward, n);
}

}  // namespace

GameMenu* Hud(const World& world) { return world.FindFirst<GameMenu>(); }

Animation* AnimationOf(const ObjectRef& model) {
    Object* object = model.Get();
    return object ? object->GetComponent<Animation>() : nullptr;
}

void PlayClip(AudioSource* source, const std::string& clip) {
    if (!source) return;
    source->clip = clip;
    source->Play();
}

void PlayOnce(AudioSource* source, const std::string& clip) {
    if (source) source->PlayOneShot(clip);
}

void FlashMuzzle(const ObjectRef& flash, float& muzzleFlashTime) {
    muzzleFlashTime = -kFlashSeconds;
    // The turns add up on the object: 150, 300, then 90 degrees, with an angle coming back only
    // after 12 shots.
    static const Quat turn = Quat::AngleAxis(kFlashTurnDegrees, Vec3::Forward());
    if (Object* object = flash.Get()) object->SetLocalRotation(object->localRotation * turn);
}

void UpdateMuzzleFlash(const ObjectRef& flash, float& muzzleFlashTime, float dt) {
    // The test comes before the time is added, so even a frame longer than 0.1 s shows the flash
    // once. With 0.04 s frames the timer goes -0.1, -0.06, -0.02, 0.02: three updates show it and
    // the fourth hides it.
    if (muzzleFlashTime < 0) {
        SetFlashShown(flash, true);
        muzzleFlashTime += dt;
    } else {
        SetFlashShown(flash, false);
    }
}

void HideMuzzleFlash(const ObjectRef& flash) { SetFlashShown(flash, false); }

std::optional<ShotOrigin> ShotOriginOf(const World& world) {
    const Camera* camera = MainCamera(world);
    const Physics* physics = world.Find<Physics>();
    if (!camera || !physics) return std::nullopt;
    const Object& eye = camera->GetObject();
    return ShotOrigin{eye.Position(), eye.Rotation(), physics};
}

Vec3 ShotDirection(const ShotOrigin& origin, float xRange, float yRange) {
    // The offsets act as slopes, not angles: an xRange of 0.1 with yRange 0 leans the ray about
    // 5.7 degrees sideways.
    return origin.rotation * Vec3{xRange, yRange, 1};
}

std::optional<RayHit> CastShot(const ShotOrigin& origin, Vec3 direction, float reach) {
    return origin.physics->Raycast(origin.position, direction, reach, kDefaultRaycastLayers);
}

bool IsEnemy(const RayHit& hit) {
    const Object* object = hit.object.Get();
    return object && object->tag == scene_names::kEnemyTag;
}

EnemyHit HitOnEnemy(const RayHit& hit, int damage) {
    // With damage 20, a hit at height 1.75 deals 60 and one at exactly 1.7 deals 20.
    if (hit.point.y > kHeadHeight) return {kHeadshotMultiplier * damage, true};
    return {damage, false};
}

void ReportHeadshot(const World& world, int m) {
    // The hit feedback below goes out even when no director is found.
    if (MatchDirector* director = FindDirector(world, DirectorKindForFlag(m))) director->AddHS();
    ReportHit(world, HitKind::Headshot);
}

void PushBody(const RayHit& hit, Vec3 direction) {
    // ShotDirection's vectors grow longer with spread, so without normalizing, rays further off
    // centre would push harder.
    if (Rigidbody* body = hit.rigidbody.Get()) body->AddForceAtPosition(Normalized(direction) * kPushForce, hit.point);
}

void LeaveEffect(World& world, const RayHit& hit, const TemplateRef& effect, Object* parent) {
    if (!effect) return;
    Object* made = world.Instantiate(effect, hit.point + hit.normal * kSurfaceOffset, UpAlong(hit.normal));
    if (!made) return;
    if (parent) made->SetParent(parent, true);
    world.Destroy(made, kEffectSeconds);
}

void StrikeSurface(World& world, const RayHit& hit, Vec3 direction, const TemplateRef& metalHit) {
    Rigidbody* body = hit.rigidbody.Get();
    LeaveEffect(world, hit, metalHit, body ? &body->GetObject() : nullptr);
    PushBody(hit, direction);
}

}  // namespace holdout
