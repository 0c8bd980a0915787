// Cost of a frame of --script playback against the same frames with no script, for a short
// and a ten times longer script: a frame's cost must not grow with the actions already played.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/script_source.h"
#include "platform/ui/button.h"

namespace holdout {
namespace {

constexpr float kFrame = 1.0f / 60;

// One action a frame: a click on the button, a press and a short hold, over and over.
Script Laps(int actions) {
    Script script{"bench.json", {}};
    for (int i = 0; i < actions; ++i) {
        ScriptAction action;
        action.index = static_cast<size_t>(i);
        action.time = i * static_cast<double>(kFrame);
        action.kind = i % 3 == 0   ? ScriptAction::Kind::Click
                      : i % 3 == 1 ? ScriptAction::Kind::Press
                                   : ScriptAction::Kind::Hold;
        action.name = action.kind == ScriptAction::Kind::Click ? "Button" : "AttackButton";
        action.duration = kFrame;
        script.actions.push_back(action);
    }
    return script;
}

void Play(benchmark::State& state, bool withScript) {
    const int actions = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->GetLog().SetEcho(false);
        world->CreateObject("Button")->AddComponent<Button>();
        if (withScript) world->Get<Input>().AddSource(std::make_unique<ScriptSource>(*world, Laps(actions)));
        state.ResumeTiming();
        for (int frame = 0; frame < actions; ++frame) world->Frame(kFrame);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * actions,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FramesWithScript(benchmark::State& state) { Play(state, true); }
void BM_FramesWithoutScript(benchmark::State& state) { Play(state, false); }
BENCHMARK(BM_FramesWithScript)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramesWithoutScript)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
