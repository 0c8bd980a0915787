/*
 * Reads the player's body, the weapons, the living enemies and the gate out of a World, and keeps
 * nothing between calls: each scene query searches again. IsLivingEnemy is the shared test of
 * life. LivingEnemies filters the scene's controllers with it, and EnemyStruckToward applies it to
 * whatever the ray hits, which is what CanSeeEnemy compares with the enemy asked about.
 */
#include "app/bot_senses.h"

#include <algorithm>

#include "game/enemies/ai_controller.h"
#include "game/flow/attack_target.h"
#include "game/flow/scene_names.h"
#include "game/player/fps_controller1.h"
#include "game/player/player_health.h"
#include "game/weapons/bita_controller.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_change.h"
#include "game/weapons/weapon_controller.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

constexpr float kChestHeight = 1.2f;  // above an enemy's feet: the middle of every kind's body
constexpr float kSightRange = 100;    // units: as far as a firearm reaches

// Drops the vertical part and restores unit length, so looking up or down does not shorten the
// direction: (0, -0.6, 0.8) becomes (0, 0, 1).
Vec3 Horizontal(Vec3 v) { return Normalized(Vec3{v.x, 0, v.z}); }

// The first component found, in the order below, decides the kind; an object with none of them
// gives null. A weapon is ready once its timer has reached the interval: with fireSpeed 0.5, a
// timer of 0.4 is not ready and 0.5 is.
std::optional<WeaponState> ReadWeapon(const Object& weapon) {
    WeaponState state;
    if (const auto* firearm = weapon.GetComponent<WeaponController>()) {
        state.kind = WeaponState::Kind::Firearm;
        state.clip = firearm->_bullets;
        state.clipSize = firearm->bulletsClip;
        state.reserve = firearm->bullets;
        state.automatic = firearm->automat;
        state.ready = firearm->_fireSpeed >= firearm->fireSpeed;
        state.reloading = firearm->reloadIdle;
        state.spread = firearm->tochnost;
        return state;
    }
    // A shotgun fills in neither automatic, reloading nor spread, so these keep their defaults of
    // false, false and 0.
    if (const auto* shotgun = weapon.GetComponent<ShotgunController>()) {
        state.kind = WeaponState::Kind::Shotgun;
        state.clip = shotgun->_bullets;
        state.clipSize = shotgun->bulletsClip;
        state.reserve = shotgun->bullets;
        state.ready = shotgun->_fireSpeed >= shotgun->fireSpeed;
        return state;
    }
    // The kind is already Bat by default, and Loaded and OutOfAmmo ignore the zero counts for that
    // kind.
    if (const auto* bat = weapon.GetComponent<BitaController>()) {
        state.ready = bat->_fireSpeed >= bat->fireSpeed;
        return state;
    }
    return std::nullopt;
}

}  // namespace

std::optional<BotBody> ReadBody(const World& world) {
    Object* player = world.Find(scene_names::kFPSPlayer);
    const auto* controller = player ? player->GetComponent<FPSController1>() : nullptr;
    const Camera* camera = MainCamera(world);
    if (!controller || !controller->IsActiveAndEnabled() || !camera) return std::nullopt;
    BotBody body;
    body.feet = player->Position();
    // The eye comes from the main camera but the directions from the player object; the tilt
    // travels apart from them, in pitchDown.
    body.view.eye = camera->GetObject().Position();
    body.view.forward = Horizontal(player->Forward());
    body.view.right = Horizontal(player->Right());
    body.view.pitchDown = controller->cameraRotateX;
    body.view.rotateSpeed = controller->rotateSpeed;
    // Either no health left or a cleared startPlayerDie counts as dead. A player without
    // PlayerHealth keeps the default, alive.
    if (const auto* health = player->GetComponent<PlayerHealth>()) {
        body.alive = health->currentHealth > 0 && health->startPlayerDie;
    }
    return body;
}

Arsenal ReadArsenal(const World& world) {
    Arsenal arsenal;
    const auto* change = world.FindFirst<WeaponChange>();
    if (!change) return arsenal;
    // Every slot gets an entry, usable or not, so that an index into carried means the same slot
    // as in weaponList and currentWeapon can serve as held.
    for (const ObjectRef& ref : change->weaponList) {
        const Object* weapon = ref.Get();
        std::optional<WeaponState> state = weapon ? ReadWeapon(*weapon) : std::nullopt;
        // A slot the bot cannot use reads as an empty firearm, so it is never chosen.
        arsenal.carried.push_back(state.value_or(WeaponState{WeaponState::Kind::Firearm}));
    }
    // With three slots, 0 to 2 are taken over; -1 or 3 leaves held at -1, and Held then gives
    // null.
    if (change->currentWeapon >= 0 && change->currentWeapon < static_cast<int>(arsenal.carried.size())) {
        arsenal.held = change->currentWeapon;
    }
    return arsenal;
}

bool IsLivingEnemy(const ObjectRef& enemy) {
    const Object* object = enemy.Get();
    if (!object || !object->ActiveInHierarchy() || object->layer == kIgnoreRaycastLayer) return false;
    const auto* controller = object->GetComponent<AIController>();
    return controller && !controller->startDestroy;
}

std::vector<EnemyContact> LivingEnemies(const World& world, Vec3 eye) {
    std::vector<EnemyContact> contacts;
    for (AIController* controller : world.FindAll<AIController>()) {
        Object& enemy = controller->GetObject();
        if (!IsLivingEnemy(&enemy)) continue;
        // The distance runs from the eye to the feet, so it includes the height of the eye.
        contacts.push_back({&enemy, enemy.Position(), Distance(enemy.Position(), eye)});
    }
    std::sort(contacts.begin(), contacts.end(),
              [](const EnemyContact& a, const EnemyContact& b) { return a.distance < b.distance; });
    return contacts;
}

// The ray is not cut off at point, so an enemy standing behind it can be the one returned. The
// result is empty without physics, without a hit, or when something other than a living enemy is
// struck first.
ObjectRef EnemyStruckToward(const World& world, Vec3 eye, Vec3 point) {
    const Physics* physics = world.Find<Physics>();
    if (!physics) return {};
    std::optional<RayHit> hit = physics->Raycast(eye, point - eye, kSightRange);
    if (!hit || !IsLivingEnemy(hit->object)) return {};
    return hit->object;
}

bool CanSeeEnemy(const World& world, Vec3 eye, const ObjectRef& enemy) {
    const Object* object = enemy.Get();
    if (!object) return false;
    // Feet at height 2 are aimed at as height 3.2. A wall in between gives an empty handle, which
    // does not equal the enemy.
    return EnemyStruckToward(world, eye, object->Position() + Vec3::Up() * kChestHeight) == enemy;
}

std::optional<Vec3> GatePosition(const World& world) {
    const AttackTarget* gate = FindAttackTarget(world, AttackTarget::Kind::Gate);
    if (!gate) return std::nullopt;
    return gate->GetObject().Position();
}

}  // namespace holdout
