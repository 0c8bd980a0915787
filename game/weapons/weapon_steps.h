#pragma once

#include <optional>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/template.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

class Animation;
class AudioSource;
class GameMenu;
class Object;
class Physics;
class World;

// Steps that the firearm, the shotgun and the bat share.

// The HUD, when the scene still has one.
GameMenu* Hud(const World& world);
// The clip player on the weapon's model, when there is one.
Animation* AnimationOf(const ObjectRef& model);
// Sets the source's own clip and plays it from the start, cutting the previous one.
void PlayClip(AudioSource* source, const std::string& clip);
// Plays the clip once over whatever the source plays.
void PlayOnce(AudioSource* source, const std::string& clip);

// The flash shows for 0.1 s of frame time from a shot, each time turned 150 degrees further
// about its own forward axis.
void FlashMuzzle(const ObjectRef& flash, float& muzzleFlashTime);
// Per frame: shown (the timer counting up) while muzzleFlashTime is negative, hidden after.
void UpdateMuzzleFlash(const ObjectRef& flash, float& muzzleFlashTime, float dt);
void HideMuzzleFlash(const ObjectRef& flash);

// Where a shot's rays leave from: the main camera as it stands, and the physics they are cast
// in. Taken once per shot, however many rays it has.
struct ShotOrigin {
    Vec3 position;
    Quat rotation;
    const Physics* physics = nullptr;
};
// Null without a main camera or physics.
std::optional<ShotOrigin> ShotOriginOf(const World& world);
// The camera-space vector (xRange, yRange, 1) in world space, not normalized.
Vec3 ShotDirection(const ShotOrigin& origin, float xRange, float yRange);
// The first hit within reach on any layer but the one rays skip.
std::optional<RayHit> CastShot(const ShotOrigin& origin, Vec3 direction, float reach);

bool IsEnemy(const RayHit& hit);
// What a ray that strikes an enemy deals: damage, or three times as much for a headshot, a hit
// point strictly above 1.7 units of world height.
struct EnemyHit {
    int damage = 0;
    bool headshot = false;
};
EnemyHit HitOnEnemy(const RayHit& hit, int damage);
// One headshot to the director chosen by the weapon's copy of the mode flag, when present.
void ReportHeadshot(const World& world, int m);

// A force of 10 along direction at the hit point, when the collider belongs to a body.
void PushBody(const RayHit& hit, Vec3 direction);
// effect at the hit point, 0.001 off the surface, its up axis along the normal, under parent
// (null: none); it goes 1 s later.
void LeaveEffect(World& world, const RayHit& hit, const TemplateRef& effect, Object* parent);
// A shot on anything but an enemy: the effect moves with a struck body, which is pushed.
void StrikeSurface(World& world, const RayHit& hit, Vec3 direction, const TemplateRef& metalHit);

}  // namespace holdout
