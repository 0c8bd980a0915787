#pragma once

#include <optional>
#include <vector>

#include "app/bot/bot_senses.h"
#include "platform/core/math.h"

namespace holdout {

class Random;
class Thumb;
class World;

// The bot's play in one arena, from its first frame there: it picks the nearest enemy it
// can see, turns toward its head at a human rate with a hand that wobbles, keeps its distance
// and fires in bursts, reloads a clip that runs low, switches to a loaded weapon, walks to the
// crates it sees while no enemy is near (far only for one it needs), and stays near where it began (in Defense, in front
// of the gate).
class BotMatch {
public:
    // player: the bot's player, found as the arena began.
    void Drive(const World& world, const PlayerHandles& player, Thumb& thumb, Random& random);

private:
    struct Aim {
        Vec3 point;
        bool atEnemy = false;
    };

    void Begin(const World& world, const BotBody& body);
    void KeepTrackOfEnemies(const World& world, const BotBody& body, Random& random, double now);
    std::optional<Aim> ChooseAim(const BotBody& body, Random& random, double now, float dt);
    void LookForCrates(const World& world, const BotBody& body, const Arsenal& arsenal, double now);
    Vec3 ChooseWalk(const BotBody& body, const WeaponState* held, Random& random, double now);
    bool WantsToFire(const BotBody& body, const Aim& aim, const WeaponState& held, Random& random, double now);
    void Fire(Thumb& thumb, const WeaponState& held, bool fire);
    void Reload(Thumb& thumb, const WeaponState& held);
    void SwitchWeapon(Thumb& thumb, const Arsenal& arsenal, double now);
    float NearestEnemyDistance() const;

    bool begun_ = false;
    Vec3 home_;             // where it holds
    Vec3 facing_;           // where it looks with nothing to aim at
    float leash_ = 0;       // how far from home it may go, units
    float crateLeash_ = 0;  // how far from home it goes for a crate it needs, units

    std::vector<EnemyContact> contacts_;  // living enemies, nearest first, refreshed each frame
    double nextScan_ = 0;
    Ref<AIController> target_;
    double reactedAt_ = 0;        // when the bot begins to act on the present target
    bool hunts_ = false;          // goes after enemies it cannot fight from where it stands
    double lastAbleToFight_ = 0;  // when it last had no enemy left, or one in sight and in reach

    ObjectRef crate_;  // the crate it walks to
    double nextCrateLook_ = 0;

    Vec3 wobble_;  // the hand's present aim offset, units at the target
    Vec3 wobbleGoal_;
    double nextWobble_ = 0;

    bool bursting_ = false;
    double burstEnds_ = 0;
    double pauseEnds_ = 0;
    bool attackHeld_ = false;
    bool reloadHeld_ = false;
    bool switchHeld_ = false;
    double nextSwitch_ = 0;

    float strafeSide_ = 1;  // +1 right, -1 left
    double nextStrafeFlip_ = 0;
    Vec3 lastCheckedFeet_;
    double nextStuckCheck_ = 0;
    bool walking_ = false;
    double unstickEnds_ = 0;
    Vec3 unstickWay_;
};

}  // namespace holdout
