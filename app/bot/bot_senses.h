#pragma once

#include <optional>
#include <vector>

#include "app/bot/bot_aim.h"
#include "game/enemies/ai_controller.h"
#include "game/player/fps_controller1.h"
#include "game/player/player_health.h"
#include "game/weapons/weapon_change.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/view/camera.h"

namespace holdout {

class World;

// What the bot reads of a match, each frame, from the components' public fields: its body,
// its weapons, the enemies and crates it can see, the gate. Nothing here changes the scene, and what
// takes a search of the scene is searched for seldom: the player once a scene, the enemies a
// few times a second.

// The bot's hold on its player: found once a scene, each handle tests absent once its
// component goes.
struct PlayerHandles {
    Ref<FPSController1> controller;
    Ref<PlayerHealth> health;
    Ref<WeaponChange> weapons;
    Ref<Camera> camera;
};
// Null outside an arena (no active "FPSPlayer" with its controller, or no main camera).
std::optional<PlayerHandles> FindPlayer(const World& world);

// The bot's own player: the view it aims with and whether it still lives.
struct BotBody {
    Vec3 feet;
    BotView view;
    float health = 100;  // 0-100
    bool alive = true;
};
// Null once the player or its camera has gone.
std::optional<BotBody> ReadBody(const PlayerHandles& player);

// A carried weapon: its kind and what it holds.
struct WeaponState {
    enum class Kind { Firearm, Shotgun, Bat };
    Kind kind = Kind::Bat;
    int clip = 0;  // rounds in the clip (shells in the magazine)
    int clipSize = 0;
    int reserve = 0;         // rounds outside it
    bool automatic = false;  // fires while the button is held
    bool ready = false;      // its timer allows a shot or a swing now
    bool reloading = false;  // a firearm's reload is under way

    bool Loaded() const { return kind == Kind::Bat || clip > 0; }
    bool OutOfAmmo() const { return kind != Kind::Bat && clip + reserve == 0; }
};

// The carried weapons in selection order and the held one's index (-1: none).
struct Arsenal {
    std::vector<WeaponState> carried;
    int held = -1;

    // Rounds in every carried firearm's clip and reserve, in clips of its own size.
    float ClipsLeft() const;

    const WeaponState* Held() const {
        return held >= 0 && held < static_cast<int>(carried.size()) ? &carried[static_cast<size_t>(held)] : nullptr;
    }
};
Arsenal ReadArsenal(const PlayerHandles& player);

// A living enemy: its controller, where its feet are and how far they are from the eye.
struct EnemyContact {
    Ref<AIController> enemy;
    Vec3 feet;
    float distance = 0;
};
// Every living enemy, nearest first: a search of the scene.
std::vector<EnemyContact> LivingEnemies(const World& world, Vec3 eye);
// Drops the contacts that died or went, finds the rest where they are now, nearest first.
void FollowContacts(std::vector<EnemyContact>& contacts, Vec3 eye);
// Not dying, not gone, not on the layer that rays pass through.
bool IsLiving(const AIController* enemy);
// How tall the enemy stands above its feet, as its capsule collider places it (the tallest
// kind's height when it has none), so a low enemy is seen and aimed at where it is.
float BodyHeight(const AIController& enemy);
// The first thing a ray from eye toward the enemy's chest strikes is that enemy.
bool CanSee(const World& world, Vec3 eye, const AIController& enemy);

// The nearest crate within range of the eye that it sees and no one has taken yet: a search
// of the scene.
std::optional<ObjectRef> NearestVisibleCrate(const World& world, Vec3 eye, float range);

// The defended gate's position, in a Defense arena.
std::optional<Vec3> GatePosition(const World& world);

// A level of the level sequence is running, which ends only once its every enemy is dead.
bool InLevelSequence(const World& world);

}  // namespace holdout
