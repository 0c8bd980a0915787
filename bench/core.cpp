// Frame-loop costs: per-component Update calls against a bare virtual-call loop over the same
// objects, and resuming routines that wait a frame.
#include <benchmark/benchmark.h>

#include <memory>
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

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
