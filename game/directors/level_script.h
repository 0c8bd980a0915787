#pragma once

#include "game/directors/wave_director.h"

namespace holdout {

// The Survival arena's director: the waves of WaveDirector, whose low band is a full wave
// and whose placements open each point's door; every supply interval it tries to drop a
// crate over the terrain. Its counters go under the Survival records.
class LevelScript : public WaveDirector {
public:
    static constexpr const char* kTypeName = "LevelScript";

    // Crate drop points are drawn over x 110-179, z 160-219 at this height, units.
    static constexpr float kDropHeight = 15;
    static constexpr float kDropRayLength = 50;  // units, straight down
    // Drop points drawn within one supply attempt when the centre ray keeps striking
    // something other than the terrain; then no crate this interval.
    static constexpr int kMaxDropPoints = 20;

    LevelScript();

    Kind DirectorKind() const override { return Kind::Survival; }

    // Destroys the title's carried-over sound object ("s1").
    void Start() override;
    // One supply attempt: a crate at height 15 over a point whose centre and four neighbours
    // 1 unit away all lie over "Terrain".
    void SpawnAmmo() override;

    static void Describe(TypeBuilder<LevelScript>& t);

private:
    void SpawnLowWave() override { SpawnFullWave(); }
    // Sets hit from a ray straight down from origin; true when it struck "Terrain".
    bool RayHitsTerrain(Vec3 origin);
};

}  // namespace holdout
