#include "game/directors/level_defense_script.h"

#include "game/directors/wave_patterns.h"
#include "game/flow/scene_names.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

constexpr HeavyTable kHeavyRows{{
    {3, 1, 3, 2},
    {1, 3, 2, 1},
    {2, 1, 3, 3},
    {2, 3, 1, 3},
}};

constexpr int kMostGrowingPoints = 4;

}  // namespace

LevelDefenseScript::LevelDefenseScript() : ArenaDirector(record_keys::kDefense) {}

void LevelDefenseScript::Start() {
    World& world = GetWorld();
    world.Get<RecordStore>().SetInt(record_keys::kMode, record_keys::kModeDefense);
    if (Object* carriedSound = world.Find(scene_names::kCarriedSound)) world.Destroy(carriedSound);
}

void LevelDefenseScript::Update() {
    const float dt = GetWorld().DeltaTime();
    if (CountDown(t, spawnTime, dt)) SpawnAI();
    CountDown(ta, ammoSpawnTime, dt);
}

void LevelDefenseScript::SpawnAI() {
    aa = GetWorld().GetRandom().Range(0, 100);
    SpawnRolledWave();
}

void LevelDefenseScript::SpawnRolledWave() {
    Random& random = GetWorld().GetRandom();
    switch (BandOf(aa, a1, a2)) {
        case WaveBand::Low:
            // The growing wave: the first aaaaa points, skipping any that is gone.
            for (int index = 0; index < aaaaa && index < static_cast<int>(spawnPoints.size()); ++index) {
                if (spawnPoints[index]) Spawn(index, 1);
            }
            aaaaa = aaaaa + 1 >= kMostGrowingPoints ? kMostGrowingPoints : aaaaa + 1;
            break;
        case WaveBand::Pair:
            SpawnPairWave(*this, random);
            break;
        case WaveBand::Heavy:
            SpawnHeavyWave(*this, random, kHeavyRows);
            break;
    }
    Tighten(a1, a2, spawnTime, a1Step, a2Step);
    CountWave();
}

void LevelDefenseScript::Spawn(int spawnPoint, int aiType) {
    if (ChooseSpawn(*this, spawnPoint, aiType)) PlaceCurrent();
}

void LevelDefenseScript::SpawnAmmo() {}

void LevelDefenseScript::PlaceCurrent() {
    // A spawn point that is gone places nothing; the wave goes on.
    if (Object* point = currentSpawnPoint.Get()) {
        GetWorld().Instantiate(currentAI, point->Position(), Quat::Identity());
    }
}

void LevelDefenseScript::Describe(TypeBuilder<LevelDefenseScript>& t) {
    t.Field("hitTemplate", &LevelDefenseScript::hitTemplate, FieldRole::Configured, "unused")
        .Field("ai1", &LevelDefenseScript::ai1, FieldRole::Configured, "enemy templates, type 1")
        .Field("ai2", &LevelDefenseScript::ai2, FieldRole::Configured, "enemy templates, type 2")
        .Field("ai3", &LevelDefenseScript::ai3, FieldRole::Configured, "enemy templates, type 3")
        .Field("ammoList", &LevelDefenseScript::ammoList, FieldRole::Configured, "unused")
        .Working("a1", &LevelDefenseScript::a1, "roll threshold 0-100, low waves")
        .Working("a2", &LevelDefenseScript::a2, "roll threshold 0-100, pair waves")
        .Working("aa", &LevelDefenseScript::aa, "roll 0-99")
        .Working("a1Step", &LevelDefenseScript::a1Step)
        .Working("a2Step", &LevelDefenseScript::a2Step)
        .Working("r", &LevelDefenseScript::r)
        .Field("spawnPoints", &LevelDefenseScript::spawnPoints, FieldRole::Configured, "at least four")
        .Working("currentSpawnPoint", &LevelDefenseScript::currentSpawnPoint)
        .Working("currentAI", &LevelDefenseScript::currentAI)
        .Working("spawnTime", &LevelDefenseScript::spawnTime, "seconds")
        .Working("ammoSpawnTime", &LevelDefenseScript::ammoSpawnTime, "seconds")
        .Working("t", &LevelDefenseScript::t, "seconds")
        .Working("ta", &LevelDefenseScript::ta, "seconds");
    DescribeScoreFields(t);
    t.Working("aaaaa", &LevelDefenseScript::aaaaa, "points of the next low-band wave, 2-4")
        .Operation("SpawnAI", &LevelDefenseScript::SpawnAI)
        .Operation("SpawnAmmo", &LevelDefenseScript::SpawnAmmo);
    DescribeScoreOperations(t);
}

}  // namespace holdout
