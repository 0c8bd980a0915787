#include "game/directors/wave_patterns.h"

namespace holdout {

namespace {

constexpr int kA1Floor = 10;  // a1 at or below 9 becomes this
constexpr int kA2Floor = 50;  // a2 below this becomes this
constexpr float kSpawnTimeFloor = 5;
constexpr float kSpawnTimeStep = 0.2f;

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

void Tighten(int& a1, int& a2, float& spawnTime, int a1Step, int a2Step) {
    a1 -= a1Step;
    a2 -= a2Step;
    if (a1 < kA1Floor) a1 = kA1Floor;
    if (a2 < kA2Floor) a2 = kA2Floor;
    if (spawnTime > kSpawnTimeFloor) spawnTime -= kSpawnTimeStep;
}

TemplateRef DrawTemplate(Random& random, const std::vector<TemplateRef>& list) {
    if (list.empty()) return nullptr;
    return list[random.Range(0, static_cast<int>(list.size()))];
}

}  // namespace holdout
