#pragma once

#include "game/directors/wave_director.h"

namespace holdout {

// The Survival arena's director: the waves of WaveDirector, whose low band is a full wave
// and whose placements open each point's door; every supply interval it tries to drop a
// crate over the terrain of its crate area, or at one of its supply points when it has any.
// Its counters go under the Survival records.
class LevelScript : public WaveDirector {
public:
    static constexpr const char* kTypeName = "LevelScript";

    static constexpr float kDropRayLength = 50;  // units, straight down from the drop height
    // Drop points drawn within one supply attempt when the centre ray keeps striking
    // something other than the terrain; then no crate this interval.
    static constexpr int kMaxDropPoints = 20;

    // The crate area: drop points are drawn at whole units from min to max, both included,
    // at ammoDropHeight; the ground under them must be the object named "Terrain".
    int ammoAreaMinX = 110;
    int ammoAreaMaxX = 179;
    int ammoAreaMinZ = 160;
    int ammoAreaMaxZ = 219;
    float ammoDropHeight = 15;  // units
    // When not empty, crates drop at a random one of these instead of over the area.
    std::vector<ObjectRef> ammoSpawnPoints;

    LevelScript();

    Kind DirectorKind() const override { return Kind::Survival; }

    // Destroys the title's carried-over sound object ("s1").
    void Start() override;
    // One supply attempt: a crate at a random supply point, or at the drop height over a point
    // of the area whose centre and four neighbours 1 unit away all lie over "Terrain".
    void SpawnAmmo() override;

    // For the content check: the wave lists (CheckWaveLists), then the crate area: a minimum
    // past its maximum, or drop points with no "Terrain" below, which would leave the match
    // without crates. Supply points are the navigation check's.
    std::vector<std::string> CheckScene();

    static void Describe(TypeBuilder<LevelScript>& t);

private:
    void SpawnLowWave() override { SpawnFullWave(); }
    void SpawnAmmoOverArea();
    std::vector<std::string> CheckCrateArea();
    void SpawnAmmoAtPoint();
    // Sets hit from a ray straight down from origin; true when it struck "Terrain".
    bool RayHitsTerrain(Vec3 origin);
};

}  // namespace holdout
