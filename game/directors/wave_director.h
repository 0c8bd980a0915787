#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/directors/arena_director.h"
#include "game/directors/wave_patterns.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

// What sets one wave director apart from the other.
struct WaveRules {
    const record_keys::ModeKeys& keys;  // where the match's records go
    int a1Step;                         // the thresholds' default steps after each wave
    int a2Step;
    const HeavyTable& heavyRows;  // enemy types of points 0-3 for each heavy row
    bool spawnsOpenDoors;         // each placement opens its spawn point's door
};

// The Survival and Defense directors' common half. Every wave interval it rolls a wave and
// places enemies at the spawn points; the interval shortens and the odds harden after every
// wave. Every supply interval it asks the director for a supply drop. The counters and the
// end of the match are ArenaDirector's. A director gives its rules, its low-band wave and its
// supply drop.
class WaveDirector : public ArenaDirector {
public:
    // Enemy templates of types 1 to 3, each drawn by its weight; low waves use only type 1.
    std::vector<WeightedTemplate> ai1;
    std::vector<WeightedTemplate> ai2;
    std::vector<WeightedTemplate> ai3;
    std::vector<TemplateRef> ammoList;  // supply-crate templates
    int a1 = 90;                        // roll 0-99 at or below it: low wave
    int a2 = 95;                        // roll above a1 up to it: pair wave; above: heavy wave
    int aa = 0;                         // the current wave's roll, 0-99
    int a1Step;                         // a1 falls by this after each wave
    int a2Step;                         // a2 falls by this after each wave
    int r = 0;                          // the current random choice inside a pattern
    // In a fixed order; the random pair and heavy patterns use points 0-3.
    std::vector<ObjectRef> spawnPoints;
    ObjectRef currentSpawnPoint;  // spawn point of the latest placement
    TemplateRef currentAI;        // template of the latest placement
    std::optional<RayHit> hit;    // the latest downward ray of a supply drop
    float spawnTime = 25;         // wave interval, seconds; the first waves' when configured
    float spawnTimeStep = 0.2f;   // seconds the interval falls by after each wave
    float spawnTimeFloor = 5;     // seconds: the interval falls only while above this
    float ammoSpawnTime = 15;     // supply interval, seconds
    float t = 1;                  // seconds to the next wave
    float ta = 1;                 // seconds to the next supply drop
    int wave = 0;                 // waves placed this match, for the HUD's counter

    // The wave countdown, then the supply countdown.
    void Update() override;

    // Rolls aa and places one wave.
    void SpawnAI();
    // The wave of the roll already in aa, then the tightening and the count: SpawnAI after
    // its roll.
    void SpawnRolledWave();
    // One enemy of type 1-3 at entry spawnPoint; any other type places currentAI again. An
    // entry the list does not have places and draws nothing.
    void Spawn(int spawnPoint, int aiType);
    // One supply attempt, the director's own.
    virtual void SpawnAmmo() = 0;
    // For the content check: an enemy list that waves would draw from but holds nothing, and
    // fewer than the four spawn points that pair and heavy waves place enemies at.
    std::vector<std::string> CheckWaveLists() const;

protected:
    explicit WaveDirector(const WaveRules& rules);

    // The wave of the low band, the director's own.
    virtual void SpawnLowWave() = 0;
    // One type-1 enemy at every spawn point, in list order.
    void SpawnFullWave();
    // Destroys the title's carried-over sound object ("s1").
    void DropCarriedTitleSound();

    // The fields and operations above, for the directors' Describe; thresholds is the role
    // of a1 and a2.
    template <class T>
    static void DescribeWaveFields(TypeBuilder<T>& t, FieldRole thresholds);
    template <class T>
    static void DescribeWaveOperations(TypeBuilder<T>& t);

private:
    // Points 0 and 1, then 2 and 3, each get one type-2 and one type-1 enemy in random order.
    void SpawnRandomPairs();
    // The pair band: random pairs once the interval is short, else a full wave.
    void SpawnPairWave();
    // The heavy band: a random row of the heavy table once the interval is short, else
    // types 2, 1, 2, 1 at points 0 to 3.
    void SpawnHeavyWave();
    // Opens the door of currentSpawnPoint when spawns do, and creates currentAI there.
    void PlaceCurrent();
    const std::vector<WeightedTemplate>* EnemyListOfType(int aiType) const;

    const WaveRules& rules_;
};

template <class T>
void WaveDirector::DescribeWaveFields(TypeBuilder<T>& t, FieldRole thresholds) {
    using Enemies = std::vector<WeightedTemplate>;
    t.template Field<Enemies>("ai1", &T::ai1, FieldRole::Configured, "enemy templates, type 1, by weight")
        .template Field<Enemies>("ai2", &T::ai2, FieldRole::Configured, "enemy templates, type 2, by weight")
        .template Field<Enemies>("ai3", &T::ai3, FieldRole::Configured, "enemy templates, type 3, by weight")
        .template Field<std::vector<TemplateRef>>("ammoList", &T::ammoList, FieldRole::Configured,
                                                  "supply-crate templates")
        .template Field<int>("a1", &T::a1, thresholds, "roll threshold, low waves")
        .Range(0, 100, "percent")
        .template Field<int>("a2", &T::a2, thresholds, "roll threshold, pair waves")
        .Range(0, 100, "percent")
        .template Working<int>("aa", &T::aa, "roll")
        .Range(0, 99, "percent")
        .template Field<int>("a1Step", &T::a1Step, FieldRole::Configured, "a1 falls by this after each wave")
        .Range(0, 100, "percent")
        .template Field<int>("a2Step", &T::a2Step, FieldRole::Configured, "a2 falls by this after each wave")
        .Range(0, 100, "percent")
        .template Working<int>("r", &T::r)
        .template Field<std::vector<ObjectRef>>("spawnPoints", &T::spawnPoints, FieldRole::Configured, "at least four")
        .SpawnPoints()
        .template Working<ObjectRef>("currentSpawnPoint", &T::currentSpawnPoint)
        .template Working<TemplateRef>("currentAI", &T::currentAI)
        .template Field<float>("spawnTime", &T::spawnTime, FieldRole::Configured, "the wave interval")
        .AtLeast(1, "s")
        .template Field<float>("spawnTimeStep", &T::spawnTimeStep, FieldRole::Configured,
                               "the interval falls by this after each wave")
        .AtLeast(0, "s")
        .template Field<float>("spawnTimeFloor", &T::spawnTimeFloor, FieldRole::Configured,
                               "the interval falls only while above this")
        .AtLeast(1, "s")
        .template Working<float>("ammoSpawnTime", &T::ammoSpawnTime)
        .Unit("s")
        .template Working<float>("t", &T::t)
        .Unit("s")
        .template Working<float>("ta", &T::ta)
        .Unit("s")
        .template Working<int>("wave", &T::wave);
    DescribeScoreFields(t);
}

template <class T>
void WaveDirector::DescribeWaveOperations(TypeBuilder<T>& t) {
    t.Operation("SpawnAI", &T::SpawnAI).Operation("SpawnAmmo", &T::SpawnAmmo);
    DescribeScoreOperations(t);
}

}  // namespace holdout
