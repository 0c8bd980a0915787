#pragma once

#include <optional>
#include <vector>

#include "game/directors/arena_director.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

// The Defense arena's director. It works like LevelScript except that it marks the stored
// mode as Defense before its first frame, its waves tighten faster, its low-band waves start
// at two points and grow to four, its spawns open no doors, it drops no supplies, and it
// stores its counters under the Defense records.
class LevelDefenseScript : public ArenaDirector {
public:
    static constexpr const char* kTypeName = "LevelDefenseScript";

    TemplateRef hitTemplate;            // configured only; nothing reads it
    std::vector<TemplateRef> ai1;       // enemy templates of type 1; low waves use only these
    std::vector<TemplateRef> ai2;       // enemy templates of type 2
    std::vector<TemplateRef> ai3;       // enemy templates of type 3
    std::vector<TemplateRef> ammoList;  // configured only; nothing is dropped
    int a1 = 90;                        // roll 0-99 at or below it: low (growing) wave
    int a2 = 95;                        // roll above a1 up to it: pair wave; above: heavy wave
    int aa = 0;                         // the current wave's roll, 0-99
    int a1Step = 10;                    // a1 falls by this after each wave
    int a2Step = 5;                     // a2 falls by this after each wave
    int r = 0;                          // the current random choice inside a pattern
    // In a fixed order: the growing wave and the random pair and heavy patterns use points
    // 0-3, the early pair wave every point.
    std::vector<ObjectRef> spawnPoints;
    ObjectRef currentSpawnPoint;   // spawn point of the latest placement
    TemplateRef currentAI;         // template of the latest placement
    std::optional<RayHit> hit;     // unused: nothing is dropped
    float spawnTime = 25;          // wave interval, seconds
    float ammoSpawnTime = 15;      // supply interval, seconds; counted down, nothing dropped
    float t = 1;                   // seconds to the next wave
    float ta = 1;                  // seconds to the next (empty) supply interval
    // Points the next low-band wave uses: 2, then 3, then 4 for good.
    int aaaaa = 2;

    LevelDefenseScript();

    Kind DirectorKind() const override { return Kind::Defense; }

    // Stores "Mode" = 1 and destroys the title's carried-over sound object ("s1").
    void Start() override;
    // The wave countdown; the supply countdown only reloads.
    void Update() override;

    // Rolls aa and places one wave.
    void SpawnAI();
    // The wave of the roll already in aa, then the tightening: SpawnAI after its roll.
    void SpawnRolledWave();
    // One enemy of type 1-3 at entry spawnPoint; any other type places currentAI again. An
    // entry the list does not have places and draws nothing.
    void Spawn(int spawnPoint, int aiType);
    // Does nothing: this arena drops no supplies.
    void SpawnAmmo();

    static void Describe(TypeBuilder<LevelDefenseScript>& t);

private:
    // Creates currentAI at currentSpawnPoint; no door opens in this arena.
    void PlaceCurrent();
};

}  // namespace holdout
