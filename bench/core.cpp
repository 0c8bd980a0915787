// Frame-loop costs: per-component Update calls through the world against a plain loop of
// virtual calls over the same components, and resuming routines that wait a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace holdout {
namespace {

constexpr int kObjects = 10000;

// Both loops call the same components' Update through Component*, a real indirect call each,
// over state.range(0) component types taken in turn: with one type the callee is always
// predicted, with four it seldom is.
template <int Kind>
class Tick : public Component {
public:
    int ticks = 0;
    [[gnu::noinline]] void Update() override { ++ticks; }
    Routine WaitFrames() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

Component* AddTick(Object& object, int kind) {
    switch (kind) {
        case 0: return object.AddComponent<Tick<0>>();
        case 1: return object.AddComponent<Tick<1>>();
        case 2: return object.AddComponent<Tick<2>>();
        default: return object.AddComponent<Tick<3>>();
    }
}

std::vector<Component*> AddTicks(World& world, int types) {
    std::vector<Component*> ticks;
    for (int i = 0; i < kObjects; ++i) ticks.push_back(AddTick(*world.CreateObject("o"), i % types));
    world.Frame(0.001f);  // the first frame starts them
    return ticks;
}

void CountCalls(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UpdateThroughWorld(benchmark::State& state) {
    World world;
    AddTicks(world, static_cast<int>(state.range(0)));
    for (auto _ : state) world.Frame(0.001f);
    CountCalls(state);
}
BENCHMARK(BM_UpdateThroughWorld)->ArgName("types")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    World world;
    std::vector<Component*> ticks = AddTicks(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Component* tick : ticks) {
            benchmark::DoNotOptimize(tick);  // its type is known only at run time
            tick->Update();
        }
        benchmark::ClobberMemory();
    }
    CountCalls(state);
}
BENCHMARK(BM_PlainVirtualLoop)->ArgName("types")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_RoutinesWaitingAFrame(benchmark::State& state) {
    World world;
    Object* holder = world.CreateObject("holder");
    auto* tick = holder->AddComponent<Tick<0>>();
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
