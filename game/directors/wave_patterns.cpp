/*
 * Does the wave arithmetic on values the caller passes in and keeps no state of its own:
 * countdowns, thresholds and interval stay in the director's fields.
 */
#include "game/directors/wave_patterns.h"

#include <algorithm>
#include <limits>

namespace holdout {

namespace {

constexpr int kA1Floor = 10;  // a1 at or below 9 becomes this
constexpr int kA2Floor = 50;  // a2 below this becomes this

}  // namespace

bool CountDown(float& countdown, float interval, float dt) {
    if (countdown > 0) {
        countdown -= dt;
        return false;
    }
    countdown = interval;
    return true;
}

WaveBand BandOf(int aa, int a1, int a2) {
    if (aa <= a1) return WaveBand::Low;
    if (aa <= a2) return WaveBand::Pair;
    return WaveBand::Heavy;
}

void Tighten(int& a1, int& a2, float& spawnTime, const WaveSteps& steps) {
    a1 -= steps.a1Step;
    a2 -= steps.a2Step;
    if (a1 < kA1Floor) a1 = kA1Floor;
    if (a2 < kA2Floor) a2 = kA2Floor;
    // The test comes before the step, so the last step may land under the floor: 5.1 with a step
    // of 0.2 and a floor of 5 becomes 4.9 and stays there.
    if (spawnTime > steps.spawnTimeFloor) spawnTime -= steps.spawnTimeStep;
}

TemplateRef DrawTemplate(Random& random, const std::vector<TemplateRef>& list) {
    if (list.empty()) return nullptr;
    return list[random.Range(0, static_cast<int>(list.size()))];
}

TemplateRef DrawWeightedTemplate(Random& random, const std::vector<WeightedTemplate>& list) {
    long long total = 0;
    for (const WeightedTemplate& entry : list) total += entry.weight;
    if (total <= 0) return nullptr;
    int roll = random.Range(0, static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
    // Weights 3 and 1 give rolls 0 to 3: a roll of 2 takes the first entry, while 3 drops to 0 and
    // takes the second. An entry of weight 0 is never drawn.
    for (const WeightedTemplate& entry : list) {
        if (roll < entry.weight) return entry.source;
        roll -= entry.weight;
    }
    return nullptr;
}

}  // namespace holdout
