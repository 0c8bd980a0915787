/*
 * Reads the live game objects into plain values for the bot to decide on: its own body and
 * weapons, the enemies left, what is in sight and where the gate stands. Nothing in the world is
 * changed here, and results that must last are kept by the caller. FindPlayer gives the handles
 * that ReadBody and ReadArsenal then read. The enemy list comes whole from LivingEnemies, and
 * FollowContacts keeps it current until the next full look.
 */
#include "app/bot/bot_senses.h"

#include <algorithm>

#include "game/flow/attack_target.h"
#include "game/flow/match_director.h"
#include "game/flow/scene_names.h"
#include "game/player/ammo_pickup.h"
#include "game/player/parachute_pickup.h"
#include "game/weapons/bita_controller.h"
#include "game/weapons/gun.h"
#include "game/weapons/weapon_controller.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace holdout {

namespace {

constexpr float kChestHeight = 1.2f;  // above an enemy's feet: the middle of every kind's body
// Share of a body's height where its chest is, for bodies too low to reach kChestHeight.
constexpr float kChestShare = 0.6f;
constexpr float kTallestBody = 2.2f;   // units: the tallest kind, for an enemy without a capsule
constexpr float kSightRange = 100;     // units: as far as a firearm reaches
constexpr size_t kCratesLookedAt = 3;  // the nearest ones a look tries to see
constexpr float kCrateSize = 0.5f;     // units: a ray that stops this near the centre struck the crate

// Rescaled to unit length after flattening, since AimErrorTo and WalkAlong take dot products with
// it: a tilted body would otherwise give a heading that is too short.
Vec3 Horizontal(Vec3 v) { return Normalized(Vec3{v.x, 0, v.z}); }

// The components tell the kind: a Gun with a WeaponController is a firearm, a Gun alone a shotgun,
// a BitaController without a Gun the bat, which keeps the default kind and counts. Anything else
// gives nullopt.
std::optional<WeaponState> ReadWeapon(const Object& weapon) {
    WeaponState state;
    if (const auto* gun = weapon.GetComponent<Gun>()) {
        const auto* firearm = weapon.GetComponent<WeaponController>();
        state.kind = firearm ? WeaponState::Kind::Firearm : WeaponState::Kind::Shotgun;
        state.clip = gun->_bullets;
        state.clipSize = gun->bulletsClip;
        state.reserve = gun->bullets;
        state.ready = gun->_fireSpeed >= gun->fireSpeed;
        state.automatic = firearm && firearm->automat;
        // Stays false for a shotgun, so BotMatch::Reload can keep the button held while shells go
        // in.
        state.reloading = firearm && firearm->reloadIdle;
        return state;
    }
    if (const auto* bat = weapon.GetComponent<BitaController>()) {
        state.ready = bat->_fireSpeed >= bat->fireSpeed;
        return state;
    }
    return std::nullopt;
}

bool Nearer(const EnemyContact& a, const EnemyContact& b) { return a.distance < b.distance; }

}  // namespace

// Needs an active controller and a main camera. Health and weapons may be null, which ReadBody and
// ReadArsenal allow for.
std::optional<PlayerHandles> FindPlayer(const World& world) {
    Object* player = world.Find(scene_names::kFPSPlayer);
    auto* controller = player ? player->GetComponent<FPSController1>() : nullptr;
    Camera* camera = MainCamera(world);
    if (!controller || !controller->IsActiveAndEnabled() || !camera) return std::nullopt;
    return PlayerHandles{controller, player->GetComponent<PlayerHealth>(), player->GetComponent<WeaponChange>(),
                         camera};
}

std::optional<BotBody> ReadBody(const PlayerHandles& player) {
    const FPSController1* controller = player.controller.Get();
    const Camera* camera = player.camera.Get();
    // Checked at each read, as either object may be gone since FindPlayer; BotMatch::Drive then
    // leaves the controls alone.
    if (!controller || !camera) return std::nullopt;
    const Object& body = controller->GetObject();
    BotBody read;
    read.feet = body.Position();
    read.view.eye = camera->GetObject().Position();
    read.view.forward = Horizontal(body.Forward());
    read.view.right = Horizontal(body.Right());
    read.view.pitchDown = controller->cameraRotateX;
    read.view.rotateSpeed = controller->rotateSpeed;
    if (const PlayerHealth* health = player.health.Get()) {
        read.health = health->currentHealth;
        // Both must hold: health above zero and startPlayerDie true.
        read.alive = health->currentHealth > 0 && health->startPlayerDie;
    }
    return read;
}

// Sums fractions over the guns: 10 + 20 rounds at 30 a clip make 1, 4 + 8 shells at 8 make 1.5, so
// 2.5 in all. A clip size of 0 is skipped, as it would divide by zero.
float Arsenal::ClipsLeft() const {
    float clips = 0;
    for (const WeaponState& weapon : carried) {
        if (weapon.kind != WeaponState::Kind::Bat && weapon.clipSize > 0) {
            clips += static_cast<float>(weapon.clip + weapon.reserve) / static_cast<float>(weapon.clipSize);
        }
    }
    return clips;
}

Arsenal ReadArsenal(const PlayerHandles& player) {
    Arsenal arsenal;
    const WeaponChange* change = player.weapons.Get();
    if (!change) return arsenal;
    // Each slot adds one entry, even an empty one, so that indexes in carried match weaponList and
    // currentWeapon.
    for (const ObjectRef& ref : change->weaponList) {
        const Object* weapon = ref.Get();
        std::optional<WeaponState> state = weapon ? ReadWeapon(*weapon) : std::nullopt;
        // A slot the bot cannot use reads as an empty firearm, so it is never chosen.
        arsenal.carried.push_back(state.value_or(WeaponState{WeaponState::Kind::Firearm}));
    }
    if (change->currentWeapon >= 0 && change->currentWeapon < static_cast<int>(arsenal.carried.size())) {
        arsenal.held = change->currentWeapon;
    }
    return arsenal;
}

// Takes null, so the result of a Ref's Get can be passed straight in.
bool IsLiving(const AIController* enemy) {
    if (!enemy || enemy->startDestroy) return false;
    const Object& object = enemy->GetObject();
    return object.ActiveInHierarchy() && object.layer != kIgnoreRaycastLayer;
}

std::vector<EnemyContact> LivingEnemies(const World& world, Vec3 eye) {
    std::vector<EnemyContact> contacts;
    for (AIController* enemy : world.FindAll<AIController>()) {
        if (!IsLiving(enemy)) continue;
        const Vec3 feet = enemy->GetObject().Position();
        // Measured from the eye to the feet, not along the ground: an enemy 3 units off, seen from
        // 1.6 up, counts as 3.4.
        contacts.push_back({enemy, feet, Distance(feet, eye)});
    }
    std::sort(contacts.begin(), contacts.end(), Nearer);
    return contacts;
}

void FollowContacts(std::vector<EnemyContact>& contacts, Vec3 eye) {
    // Must come first: the loop below uses each enemy without a null check.
    std::erase_if(contacts, [](const EnemyContact& c) { return !IsLiving(c.enemy.Get()); });
    for (EnemyContact& c : contacts) {
        c.feet = c.enemy->GetObject().Position();
        c.distance = Distance(c.feet, eye);
    }
    std::sort(contacts.begin(), contacts.end(), Nearer);
}

// The capsule's top is the centre of its upper cap, so the radius is added: a centre 1.5 above the
// feet with radius 0.4 gives 1.9.
float BodyHeight(const AIController& enemy) {
    const Object& body = enemy.GetObject();
    const CapsuleCollider* capsule = body.GetComponent<CapsuleCollider>();
    if (!capsule) return kTallestBody;
    WorldCapsule world = CapsuleOf(body, capsule->Shape());
    return world.top.y + world.radius - body.Position().y;
}

bool CanSee(const World& world, Vec3 eye, const AIController& enemy) {
    const Physics* physics = world.Find<Physics>();
    if (!physics) return false;
    const Object& body = enemy.GetObject();
    // A body 1 unit tall is looked at 0.6 up; from 2 units tall the fixed 1.2 applies.
    const float chest = std::min(kChestHeight, kChestShare * BodyHeight(enemy));
    std::optional<RayHit> hit = physics->Raycast(eye, body.Position() + Vec3::Up() * chest - eye, kSightRange);
    // The first thing struck must be this enemy, so another one standing in front hides it.
    return hit && hit->object.Get() == &body;
}

// Both kinds of pickup compete in one list by distance. If the nearest three are hidden, the
// result is empty even with a fourth in view.
std::optional<ObjectRef> NearestVisibleCrate(const World& world, Vec3 eye, float range) {
    struct Crate {
        Object* object;
        float distance;
    };
    std::vector<Crate> crates;
    auto consider = [&](Object& object, bool taken) {
        const float distance = Distance(object.Position(), eye);
        if (!taken && distance <= range) crates.push_back({&object, distance});
    };
    for (ParachutePickup* crate : world.FindAll<ParachutePickup>()) consider(crate->GetObject(), crate->take);
    for (AmmoPickup* crate : world.FindAll<AmmoPickup>()) consider(crate->GetObject(), crate->take);
    std::sort(crates.begin(), crates.end(), [](const Crate& a, const Crate& b) { return a.distance < b.distance; });
    const Physics* physics = world.Find<Physics>();
    if (!physics) return std::nullopt;
    for (size_t i = 0; i < std::min(kCratesLookedAt, crates.size()); ++i) {
        const Crate& crate = crates[i];
        std::optional<RayHit> hit = physics->Raycast(eye, crate.object->Position() - eye, crate.distance);
        // The ray ends at the crate's centre, so no hit means a clear path. For a crate 10 units
        // away, something else struck at 9.6 still counts as seen, but at 9.2 it blocks the view.
        if (!hit || hit->object.Get() == crate.object || hit->distance >= crate.distance - kCrateSize) {
            return ObjectRef(crate.object);
        }
    }
    return std::nullopt;
}

// Empty without a gate, and BotMatch::Begin then holds where the player stands.
std::optional<Vec3> GatePosition(const World& world) {
    const AttackTarget* gate = FindAttackTarget(world, AttackTarget::Kind::Gate);
    if (!gate) return std::nullopt;
    return gate->GetObject().Position();
}

bool InLevelSequence(const World& world) { return FindDirector(world, MatchDirector::Kind::Levels) != nullptr; }

}  // namespace holdout
