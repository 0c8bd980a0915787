/*
 * Runs two independent countdowns and turns each expiry of the wave countdown into enemies at
 * spawn points. A wave flows from the roll in aa through its band to a pattern, and each pattern
 * places its enemies by calling Spawn, which picks the point and template and leaves them in
 * currentSpawnPoint and currentAI for PlaceCurrent. The thresholds and interval tighten only after
 * the wave is placed, so a wave is judged by the values the previous one left.
 */
#include "game/directors/wave_director.h"

#include "game/enemies/door_animation.h"
#include "game/flow/match_status.h"
#include "game/flow/scene_names.h"
#include "platform/core/world.h"

namespace holdout {

// rules_ keeps a reference, not a copy, so the rules object must outlive the director. The steps
// are copied into fields, where content can change them.
WaveDirector::WaveDirector(const WaveRules& rules)
    : ArenaDirector(rules.keys), a1Step(rules.a1Step), a2Step(rules.a2Step), rules_(rules) {}

void WaveDirector::Update() {
    const float dt = GetWorld().DeltaTime();
    if (CountDown(t, spawnTime, dt)) SpawnAI();
    if (CountDown(ta, ammoSpawnTime, dt)) SpawnAmmo();
}

void WaveDirector::SpawnAI() {
    aa = GetWorld().GetRandom().Range(0, 100);
    SpawnRolledWave();
}

void WaveDirector::SpawnRolledWave() {
    // With thresholds 90 and 95, a roll of 93 is a pair wave and 96 a heavy one. Tightening before
    // this switch would shift the odds and the interval tests one wave early.
    switch (BandOf(aa, a1, a2)) {
        case WaveBand::Low: SpawnLowWave(); break;
        case WaveBand::Pair: SpawnPairWave(); break;
        case WaveBand::Heavy: SpawnHeavyWave(); break;
    }
    Tighten(a1, a2, spawnTime, {a1Step, a2Step, spawnTimeStep, spawnTimeFloor});
    wave += 1;
    if (MatchStatus* status = GetWorld().FindFirst<MatchStatus>()) status->ShowWave(wave);
}

void WaveDirector::SpawnFullWave() {
    for (int point = 0; point < static_cast<int>(spawnPoints.size()); ++point) Spawn(point, 1);
}

void WaveDirector::SpawnRandomPairs() {
    Random& random = GetWorld().GetRandom();
    // r is the point that gets the type-2 enemy: 0 or 1 in this draw, 2 or 3 in the next.
    r = random.Range(0, 2);
    if (r == 0) {
        Spawn(0, 2);
        Spawn(1, 1);
    } else {
        Spawn(0, 1);
        Spawn(1, 2);
    }
    r = random.Range(2, 4);
    if (r == 2) {
        Spawn(2, 2);
        Spawn(3, 1);
    } else {
        Spawn(2, 1);
        Spawn(3, 2);
    }
}

void WaveDirector::SpawnPairWave() {
    // From 25 s in steps of 0.2 s, three waves bring the interval to 24.4, so the fourth wave is
    // the first that can use random pairs; heavy rows turn random from the fifth, at 24.2.
    if (spawnTime < kRandomPairsBelow) {
        SpawnRandomPairs();
    } else {
        SpawnFullWave();
    }
}

void WaveDirector::SpawnHeavyWave() {
    if (spawnTime < kRandomHeavyBelow) {
        r = GetWorld().GetRandom().Range(0, 4);
        for (int point = 0; point < 4; ++point) Spawn(point, rules_.heavyRows[r][point]);
    } else {
        Spawn(0, 2);
        Spawn(1, 1);
        Spawn(2, 2);
        Spawn(3, 1);
    }
}

const std::vector<WeightedTemplate>* WaveDirector::EnemyListOfType(int aiType) const {
    switch (aiType) {
        case 1: return &ai1;
        case 2: return &ai2;
        case 3: return &ai3;
        default: return nullptr;
    }
}

void WaveDirector::Spawn(int spawnPoint, int aiType) {
    if (spawnPoint < 0 || spawnPoint >= static_cast<int>(spawnPoints.size())) return;
    currentSpawnPoint = spawnPoints[spawnPoint];
    if (const std::vector<WeightedTemplate>* list = EnemyListOfType(aiType)) {
        currentAI = DrawWeightedTemplate(GetWorld().GetRandom(), *list);
    }
    PlaceCurrent();
}

void WaveDirector::PlaceCurrent() {
    Object* point = currentSpawnPoint.Get();
    if (!point) return;  // a spawn point that is gone places nothing; the wave goes on
    if (rules_.spawnsOpenDoors) {
        if (DoorAnimation* door = point->GetComponentInParent<DoorAnimation>()) door->DoorAnim();
    }
    GetWorld().Instantiate(currentAI, point->Position(), Quat::Identity());
}

std::vector<std::string> WaveDirector::CheckWaveLists() const {
    constexpr size_t kPatternPoints = 4;  // the pair and heavy waves' points 0 to 3
    std::vector<std::string> problems;
    const std::pair<const char*, const std::vector<WeightedTemplate>*> lists[] = {
        {"ai1", &ai1}, {"ai2", &ai2}, {"ai3", &ai3}};
    for (const auto& [name, list] : lists) {
        if (list->empty()) {
            // Dropping the first two letters of the name leaves the type number: "ai2" is reported
            // as type 2.
            problems.push_back(std::string(name) + " holds no enemy template, so the waves that place type " +
                               std::string(name).substr(2) + " place nothing there; give it at least one");
        }
    }
    if (spawnPoints.size() < kPatternPoints) {
        problems.push_back("spawnPoints holds " + std::to_string(spawnPoints.size()) +
                           " points, and pair and heavy waves place enemies at points 0 to 3; give at least four");
    }
    return problems;
}

void WaveDirector::DropCarriedTitleSound() {
    World& world = GetWorld();
    if (Object* carriedSound = world.Find(scene_names::kCarriedSound)) world.Destroy(carriedSound);
}

}  // namespace holdout
