#pragma once

#include <optional>
#include <vector>

#include "game/directors/arena_director.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

// The Survival arena's director. Every wave interval it rolls a wave and places enemies at
// the spawn points, opening each point's door; the interval shortens and the odds harden
// after every wave. Every supply interval it tries to drop a crate over the terrain. The
// counters and the end of the match are ArenaDirector's, under the Survival records.
class LevelScript : public ArenaDirector {
public:
    static constexpr const char* kTypeName = "LevelScript";

    // Crate drop points are drawn over x 110-179, z 160-219 at this height, units.
    static constexpr float kDropHeight = 15;
    static constexpr float kDropRayLength = 50;  // units, straight down
    // Drop points drawn within one supply attempt when the centre ray keeps striking
    // something other than the terrain; then no crate this interval.
    static constexpr int kMaxDropPoints = 20;

    std::vector<TemplateRef> ai1;       // enemy templates of type 1; low waves use only these
    std::vector<TemplateRef> ai2;       // enemy templates of type 2
    std::vector<TemplateRef> ai3;       // enemy templates of type 3
    std::vector<TemplateRef> ammoList;  // supply-crate templates
    int a1 = 90;                        // roll 0-99 at or below it: low (full) wave
    int a2 = 95;                        // roll above a1 up to it: pair wave; above: heavy wave
    int aa = 0;                         // the current wave's roll, 0-99
    int a1Step = 7;                     // a1 falls by this after each wave
    int a2Step = 3;                     // a2 falls by this after each wave
    int r = 0;                          // the current random choice inside a pattern
    // In a fixed order, each on or under a door: full waves use all, the others points 0-3.
    std::vector<ObjectRef> spawnPoints;
    ObjectRef currentSpawnPoint;   // spawn point of the latest placement
    TemplateRef currentAI;         // template of the latest placement
    std::optional<RayHit> hit;     // the latest downward ray of the supply drop
    float spawnTime = 25;          // wave interval, seconds
    float ammoSpawnTime = 15;      // supply interval, seconds
    float t = 1;                   // seconds to the next wave
    float ta = 1;                  // seconds to the next supply drop

    LevelScript();

    Kind DirectorKind() const override { return Kind::Survival; }

    // Destroys the title's carried-over sound object ("s1").
    void Start() override;
    // The wave countdown, then the supply countdown.
    void Update() override;

    // Rolls aa and places one wave.
    void SpawnAI();
    // The wave of the roll already in aa, then the tightening: SpawnAI after its roll.
    void SpawnRolledWave();
    // One enemy of type 1-3 at entry spawnPoint; any other type places currentAI again. An
    // entry the list does not have places and draws nothing.
    void Spawn(int spawnPoint, int aiType);
    // One supply attempt: a crate at height 15 over a point whose centre and four neighbours
    // 1 unit away all lie over "Terrain".
    void SpawnAmmo();

    static void Describe(TypeBuilder<LevelScript>& t);

private:
    // Opens the door of currentSpawnPoint and creates currentAI there.
    void PlaceCurrent();
    // Sets hit from a ray straight down from origin; true when it struck "Terrain".
    bool RayHitsTerrain(Vec3 origin);
};

}  // namespace holdout
