// Frame-loop costs: per-component Update calls against a bare virtual-call loop over the same
// objects, and resuming routines that wait a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout {
namespace {

constexpr int kObjects = 10000;

class Tick : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    Routine WaitFrames() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

void BM_UpdateThroughWorld(benchmark::State& state) {
    World world;
    for (int i = 0; i < kObjects; ++i) world.CreateObject("o")->AddComponent<Tick>();
    world.Frame(0.001f);
    for (auto _ : state) world.Frame(0.001f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateThroughWorld)->Unit(benchmark::kMicrosecond);

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTick : PlainBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainTick>());
    for (auto _ : state) {
        for (auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

void BM_RoutinesWaitingAFrame(benchmark::State& state) {
    World world;
    Object* holder = world.CreateObject("holder");
    auto* tick = holder->AddComponent<Tick>();
    tick->SetEnabled(false);  // only the routines' cost is measured
    for (int i = 0; i < kObjects; ++i) tick->StartRoutine(tick->WaitFrames());
    for (auto _ : state) world.Frame(0.001f);
    state.counters["ns_per_resume"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinesWaitingAFrame)->Unit(benchmark::kMicrosecond);

// Look-ups in a scene of kEnemies enemy-like objects (a controller, a health and an
// attack-target role each), the player made last: what enemies ask for every frame.
constexpr int kEnemies = 1000;

class AttackRole : public Component {
public:
    virtual int Priority() const = 0;
};
class EnemyHealth : public AttackRole {
public:
    int Priority() const override { return 0; }
};
class PlayerBody : public AttackRole {
public:
    int Priority() const override { return 1; }
};
class EnemyController : public Component {};
class EnemyLook : public Component {};

void FillWithEnemies(World& world) {
    for (int i = 0; i < kEnemies; ++i) {
        Object* enemy = world.CreateObject("Enemy" + std::to_string(i));
        enemy->SetTag("Enemy");
        enemy->AddComponent<EnemyController>();
        enemy->AddComponent<EnemyHealth>();
        world.CreateObject("Model", enemy)->AddComponent<EnemyLook>();
    }
    Object* player = world.CreateObject("FPSPlayer");
    player->SetTag("Player");
    player->AddComponent<PlayerBody>();
}

void BM_FindFirstAmongEnemies(benchmark::State& state) {
    World world;
    FillWithEnemies(world);
    for (auto _ : state) benchmark::DoNotOptimize(world.FindFirst<PlayerBody>());
}
BENCHMARK(BM_FindFirstAmongEnemies);

void BM_FindFirstOfARoleAmongEnemies(benchmark::State& state) {
    World world;
    FillWithEnemies(world);
    for (Object* enemy : world.FindAllWithTag("Enemy")) enemy->GetComponent<EnemyHealth>()->SetEnabled(false);
    for (auto _ : state) benchmark::DoNotOptimize(world.FindFirst<AttackRole>());
}
BENCHMARK(BM_FindFirstOfARoleAmongEnemies);

void BM_FindByNameAndTagAmongEnemies(benchmark::State& state) {
    World world;
    FillWithEnemies(world);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.Find("FPSPlayer"));
        benchmark::DoNotOptimize(world.FindWithTag("Player"));
    }
}
BENCHMARK(BM_FindByNameAndTagAmongEnemies);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
