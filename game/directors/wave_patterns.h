#pragma once

#include <array>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/template.h"

namespace holdout {

// The arithmetic of the wave directors' steps: countdowns, bands, tightening, draws.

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

// How a wave director tightens after every wave (its configured fields).
struct WaveSteps {
    int a1Step;            // a1 falls by this, to a floor of 10
    int a2Step;            // a2 falls by this, to a floor of 50
    float spawnTimeStep;   // seconds the interval falls by while above spawnTimeFloor
    float spawnTimeFloor;  // seconds
};

// After every wave: a1 and a2 fall by their steps to floors of 10 and 50, and the interval
// falls by its step while above its floor (single precision: with 0.2 s from 25 s to a floor
// of 5 s it settles at 4.99998).
void Tighten(int& a1, int& a2, float& spawnTime, const WaveSteps& steps);

// Enemy types of points 0 to 3 for each heavy row r.
using HeavyTable = std::array<std::array<int, 4>, 4>;

// A template drawn uniformly from list; none when the list is empty.
TemplateRef DrawTemplate(Random& random, const std::vector<TemplateRef>& list);
// A template drawn by weight: one integer in [0, sum of weights), so a list whose weights are
// all 1 draws exactly as DrawTemplate does. None when the list is empty.
TemplateRef DrawWeightedTemplate(Random& random, const std::vector<WeightedTemplate>& list);

}  // namespace holdout
