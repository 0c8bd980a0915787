// Cost of one full Survival wave: ten enemies placed in one frame, each through its spawn
// door, into an arena whose physics already holds the terrain and the earlier wave.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/directors/level_script.h"
#include "game/enemies/door_animation.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"
#include "platform/systems/engine_systems.h"
#include "platform/view/renderer.h"

namespace holdout {
namespace {

constexpr int kSpawnPoints = 10;

// The enemy body of the content's enemy templates: tag, capsule, upright body, look.
class EnemyBody : public Template {
public:
    const std::string& Name() const override { return name_; }
    Object* Build(World& world) const override {
        Object* enemy = world.CreateDormantObject(name_);
        enemy->SetTag("Enemy");
        auto* capsule = AddDormantComponent<CapsuleCollider>(*enemy);
        static_cast<CapsuleCollider*>(capsule)->center = {0, 1, 0};
        auto* body = static_cast<Rigidbody*>(AddDormantComponent<Rigidbody>(*enemy));
        body->mass = 70;
        body->freezeRotation = true;
        auto* look = static_cast<Renderer*>(AddDormantComponent<Renderer>(*enemy));
        look->shape = "capsule";
        look->center = {0, 1, 0};
        look->size = {1, 2, 1};
        return enemy;
    }

private:
    std::string name_ = "Zombie";
};

struct WaveArena {
    World world{3};
    LevelScript* director = nullptr;

    WaveArena() {
        world.GetLog().SetEcho(false);
        AddEngineSystems(world);
        Object* terrain = world.CreateObject("Terrain");
        terrain->localPosition = {100, 0, 150};
        terrain->AddComponent<TerrainCollider>()->size = {90, 5, 80};
        director = world.CreateObject("Director")->AddComponent<LevelScript>();
        director->ai1 = {std::make_shared<EnemyBody>()};
        for (int i = 0; i < kSpawnPoints; ++i) {
            Object* door = world.CreateObject("Door" + std::to_string(i));
            door->localPosition = {110.0f + 6 * i, 0, 165};
            auto* animation = door->AddComponent<DoorAnimation>();
            animation->doorTransform = world.CreateObject("Part", door);
            Object* point = world.CreateObject("Spawn", door);
            point->localPosition = {0, 0.5f, 2};
            director->spawnPoints.push_back(point);
        }
        world.Frame(1.0f / 60);
    }
    void FullWave() {
        director->aa = 0;
        director->a1 = 90;
        director->SpawnRolledWave();
    }
};

void BM_FullWaveOfTenEnemies(benchmark::State& state) {
    WaveArena arena;
    arena.FullWave();  // an earlier wave stands in the arena
    for (auto _ : state) {
        arena.FullWave();
        state.PauseTiming();
        const auto enemies = arena.world.FindAllWithTag("Enemy");
        for (size_t i = kSpawnPoints; i < enemies.size(); ++i) arena.world.Destroy(enemies[i]);
        arena.world.Frame(1.0f / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSpawnPoints);
}
BENCHMARK(BM_FullWaveOfTenEnemies)->Unit(benchmark::kMicrosecond);

// The whole frame whose wave countdown runs out: the wave, the doors' first steps and the
// physics step that first moves the new bodies.
void BM_FrameOfAFullWave(benchmark::State& state) {
    WaveArena arena;
    arena.FullWave();
    for (auto _ : state) {
        arena.director->t = 0;
        arena.director->aa = 0;
        arena.director->a1 = 100;  // whatever the roll, a full wave
        arena.world.Frame(1.0f / 60);
        state.PauseTiming();
        const auto enemies = arena.world.FindAllWithTag("Enemy");
        for (size_t i = kSpawnPoints; i < enemies.size(); ++i) arena.world.Destroy(enemies[i]);
        arena.world.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameOfAFullWave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
