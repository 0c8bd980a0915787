#pragma once

#include <optional>
#include <vector>

#include "app/bot_aim.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace holdout {

class World;

// What the bot reads of a match, each frame, from the components' public fields: its body,
// its weapons, the enemies it can see, the gate. Nothing here changes the scene.

// The bot's own player: the view it aims with and whether it still lives.
struct BotBody {
    Vec3 feet;
    BotView view;
    bool alive = true;
};
// Null outside an arena (no active "FPSPlayer" with its controller and a main camera).
std::optional<BotBody> ReadBody(const World& world);

// A carried weapon: its kind and what it holds.
struct WeaponState {
    enum class Kind { Firearm, Shotgun, Bat };
    Kind kind = Kind::Bat;
    int clip = 0;            // rounds in the clip (shells in the magazine)
    int clipSize = 0;
    int reserve = 0;         // rounds outside it
    bool automatic = false;  // fires while the button is held
    bool ready = false;      // its timer allows a shot or a swing now
    bool reloading = false;  // a firearm's reload is under way
    float spread = 0;        // sideways offset per unit forward

    bool Loaded() const { return kind == Kind::Bat || clip > 0; }
    bool OutOfAmmo() const { return kind != Kind::Bat && clip + reserve == 0; }
};

// The carried weapons in selection order and the held one's index (-1: none).
struct Arsenal {
    std::vector<WeaponState> carried;
    int held = -1;

    const WeaponState* Held() const {
        return held >= 0 && held < static_cast<int>(carried.size()) ? &carried[static_cast<size_t>(held)] : nullptr;
    }
};
Arsenal ReadArsenal(const World& world);

// A living enemy: its root (at its feet) and how far it is from the eye.
struct EnemyContact {
    ObjectRef enemy;
    Vec3 feet;
    float distance = 0;
};
// Every living enemy, nearest first.
std::vector<EnemyContact> LivingEnemies(const World& world, Vec3 eye);
// Whether enemy is alive (not dying, not gone).
bool IsLivingEnemy(const ObjectRef& enemy);
// The first thing a ray from eye toward the enemy's chest strikes is that enemy.
bool CanSeeEnemy(const World& world, Vec3 eye, const ObjectRef& enemy);
// The living enemy struck by a ray from eye toward point, if any.
ObjectRef EnemyStruckToward(const World& world, Vec3 eye, Vec3 point);

// The defended gate's position, in a Defense arena.
std::optional<Vec3> GatePosition(const World& world);

}  // namespace holdout
