#include "game/directors/level_script.h"

#include "game/directors/wave_patterns.h"
#include "game/enemies/door_animation.h"
#include "game/flow/scene_names.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace holdout {

namespace {

// Point r of the heavy row gets the type-3 enemy, the others type 1.
constexpr HeavyTable kHeavyRows{{
    {3, 1, 1, 1},
    {1, 3, 1, 1},
    {1, 1, 3, 1},
    {1, 1, 1, 3},
}};

}  // namespace

LevelScript::LevelScript() : ArenaDirector(record_keys::kSurvival) {}

void LevelScript::Start() {
    if (Object* carriedSound = GetWorld().Find(scene_names::kCarriedSound)) GetWorld().Destroy(carriedSound);
}

void LevelScript::Update() {
    const float dt = GetWorld().DeltaTime();
    if (CountDown(t, spawnTime, dt)) SpawnAI();
    if (CountDown(ta, ammoSpawnTime, dt)) SpawnAmmo();
}

void LevelScript::SpawnAI() {
    aa = GetWorld().GetRandom().Range(0, 100);
    SpawnRolledWave();
}

void LevelScript::SpawnRolledWave() {
    Random& random = GetWorld().GetRandom();
    switch (BandOf(aa, a1, a2)) {
        case WaveBand::Low:
            SpawnFullWave(*this);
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

void LevelScript::Spawn(int spawnPoint, int aiType) {
    if (ChooseSpawn(*this, spawnPoint, aiType)) PlaceCurrent();
}

void LevelScript::PlaceCurrent() {
    Object* point = currentSpawnPoint.Get();
    if (!point) return;  // a spawn point that is gone places nothing; the wave goes on
    if (DoorAnimation* door = point->GetComponentInParent<DoorAnimation>()) door->DoorAnim();
    GetWorld().Instantiate(currentAI, point->Position(), Quat::Identity());
}

void LevelScript::SpawnAmmo() {
    Random& random = GetWorld().GetRandom();
    for (int draw = 0; draw < kMaxDropPoints; ++draw) {
        const int x = random.Range(110, 180);
        const int z = random.Range(160, 220);
        const Vec3 drop{static_cast<float>(x), kDropHeight, static_cast<float>(z)};
        if (!RayHitsTerrain(drop)) {
            if (!hit) return;  // no ground below: no crate this interval
            continue;          // over another object: a new point at once
        }
        const Vec3 probes[] = {drop + Vec3{1, 0, 0}, drop - Vec3{1, 0, 0}, drop + Vec3{0, 0, 1},
                               drop - Vec3{0, 0, 1}};
        for (Vec3 probe : probes) {
            if (!RayHitsTerrain(probe)) return;
        }
        GetWorld().Instantiate(DrawTemplate(random, ammoList), drop, Quat::Identity());
        return;
    }
}

bool LevelScript::RayHitsTerrain(Vec3 origin) {
    hit = GetWorld().Get<Physics>().Raycast(origin, {0, -1, 0}, kDropRayLength);
    if (!hit) return false;
    const Object* struck = hit->object.Get();
    return struck && struck->name == scene_names::kTerrain;
}

void LevelScript::Describe(TypeBuilder<LevelScript>& t) {
    t.Field("ai1", &LevelScript::ai1, FieldRole::Configured, "enemy templates, type 1")
        .Field("ai2", &LevelScript::ai2, FieldRole::Configured, "enemy templates, type 2")
        .Field("ai3", &LevelScript::ai3, FieldRole::Configured, "enemy templates, type 3")
        .Field("ammoList", &LevelScript::ammoList, FieldRole::Configured, "supply-crate templates")
        .Field("a1", &LevelScript::a1, FieldRole::Configured, "roll threshold 0-100, low waves")
        .Field("a2", &LevelScript::a2, FieldRole::Configured, "roll threshold 0-100, pair waves")
        .Working("aa", &LevelScript::aa, "roll 0-99")
        .Working("a1Step", &LevelScript::a1Step)
        .Working("a2Step", &LevelScript::a2Step)
        .Working("r", &LevelScript::r)
        .Field("spawnPoints", &LevelScript::spawnPoints, FieldRole::Configured, "at least four")
        .Working("currentSpawnPoint", &LevelScript::currentSpawnPoint)
        .Working("currentAI", &LevelScript::currentAI)
        .Working("spawnTime", &LevelScript::spawnTime, "seconds")
        .Working("ammoSpawnTime", &LevelScript::ammoSpawnTime, "seconds")
        .Working("t", &LevelScript::t, "seconds")
        .Working("ta", &LevelScript::ta, "seconds");
    DescribeScoreFields(t);
    t.Operation("SpawnAI", &LevelScript::SpawnAI).Operation("SpawnAmmo", &LevelScript::SpawnAmmo);
    DescribeScoreOperations(t);
}

}  // namespace holdout
