#pragma once

#include <array>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/template.h"

namespace holdout {

// The wave steps the Survival and Defense directors share. The patterns place through the
// director's own Spawn(spawnPoint, aiType), so each director keeps its own way of placing.

// A director countdown, once a frame: above zero it falls by dt; the first frame that finds it
// at or below zero reloads it with interval (seconds) and returns true: act now.
bool CountDown(float& countdown, float interval, float dt);

// Which pattern a wave's roll aa (0-99) picks against the thresholds as they stand before
// the wave tightens them: aa <= a1 low, a1 < aa <= a2 pair, aa > a2 heavy.
enum class WaveBand { Low, Pair, Heavy };
WaveBand BandOf(int aa, int a1, int a2);

// Pair waves place random pairs only while the interval (seconds) is below this; at or above
// it, one type-1 enemy at every spawn point.
inline constexpr float kRandomPairsBelow = 24.5f;
// Heavy waves place a random row of the heavy table only while the interval is below this;
// at or above it, the fixed 2-1-2-1 pattern.
inline constexpr float kRandomHeavyBelow = 24.3f;

// After every wave: a1 and a2 fall by their steps to floors of 10 and 50, and the interval
// falls by 0.2 s while above 5 s (single precision, so it settles at 4.99998).
void Tighten(int& a1, int& a2, float& spawnTime, int a1Step, int a2Step);

// Enemy types of points 0 to 3 for each heavy row r.
using HeavyTable = std::array<std::array<int, 4>, 4>;

// A template drawn uniformly from list; none when the list is empty.
TemplateRef DrawTemplate(Random& random, const std::vector<TemplateRef>& list);

// The template list of enemy type 1, 2 or 3; null for any other type.
template <class Director>
const std::vector<TemplateRef>* EnemyListOfType(const Director& d, int aiType) {
    switch (aiType) {
        case 1: return &d.ai1;
        case 2: return &d.ai2;
        case 3: return &d.ai3;
        default: return nullptr;
    }
}

// Spawn's first half: the spawn point of entry spawnPoint, and a template of type aiType drawn
// into currentAI (any other type keeps the last one). False, with nothing drawn, for an entry
// the list does not have.
template <class Director>
bool ChooseSpawn(Director& d, int spawnPoint, int aiType) {
    if (spawnPoint < 0 || spawnPoint >= static_cast<int>(d.spawnPoints.size())) return false;
    d.currentSpawnPoint = d.spawnPoints[spawnPoint];
    if (const std::vector<TemplateRef>* list = EnemyListOfType(d, aiType)) {
        d.currentAI = DrawTemplate(d.GetWorld().GetRandom(), *list);
    }
    return true;
}

// One type-1 enemy at every spawn point, in list order.
template <class Director>
void SpawnFullWave(Director& d) {
    for (int point = 0; point < static_cast<int>(d.spawnPoints.size()); ++point) d.Spawn(point, 1);
}

// Points 0 and 1, then 2 and 3, each get one type-2 and one type-1 enemy in random order.
template <class Director>
void SpawnRandomPairs(Director& d, Random& random) {
    d.r = random.Range(0, 2);
    if (d.r == 0) {
        d.Spawn(0, 2);
        d.Spawn(1, 1);
    } else {
        d.Spawn(0, 1);
        d.Spawn(1, 2);
    }
    d.r = random.Range(2, 4);
    if (d.r == 2) {
        d.Spawn(2, 2);
        d.Spawn(3, 1);
    } else {
        d.Spawn(2, 1);
        d.Spawn(3, 2);
    }
}

// A random row of table over points 0 to 3, in point order.
template <class Director>
void SpawnHeavyRow(Director& d, Random& random, const HeavyTable& table) {
    d.r = random.Range(0, 4);
    for (int point = 0; point < 4; ++point) d.Spawn(point, table[d.r][point]);
}

// The early heavy wave: types 2, 1, 2, 1 at points 0 to 3.
template <class Director>
void SpawnFixedHeavy(Director& d) {
    d.Spawn(0, 2);
    d.Spawn(1, 1);
    d.Spawn(2, 2);
    d.Spawn(3, 1);
}

// The pair band: random pairs once the interval is short, else a full wave.
template <class Director>
void SpawnPairWave(Director& d, Random& random) {
    if (d.spawnTime < kRandomPairsBelow) {
        SpawnRandomPairs(d, random);
    } else {
        SpawnFullWave(d);
    }
}

// The heavy band: a random row of table once the interval is short, else the fixed wave.
template <class Director>
void SpawnHeavyWave(Director& d, Random& random, const HeavyTable& table) {
    if (d.spawnTime < kRandomHeavyBelow) {
        SpawnHeavyRow(d, random, table);
    } else {
        SpawnFixedHeavy(d);
    }
}

}  // namespace holdout
