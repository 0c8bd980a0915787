// Replaying a recording: reading it and playing it back cost the same per frame however long
// it is. Each frame turns the view and walks, and a button is tapped every 50 frames; the
// baseline runs the same frames of the same world with the same controls held still.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/recording/recording_reader.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/replay_source.h"
#include "platform/ui/button.h"

namespace holdout {
namespace {

// Writes a recording as text in memory, then times parsing that text and, separately, stepping a
// world that plays it back. Each benchmark takes the frame count as its argument and reports it as
// items processed, so the rates for 1,000, 10,000 and 100,000 frames can be compared directly. The
// replay and the baseline build the same scene and differ only in the input source they attach.
constexpr float kStep = 1.0f / 60;

// The text is one header line, one line per frame and an end line that repeats the frame count, so
// 1,000 frames give 1,002 lines.
std::string Recording(int64_t frames) {
    std::string text = R"({"recording":"holdout","format":1,"content":"bench","scene":"Bench","seed":1,)"
                       R"("step":"fixed","fps":60,"ads":"ok","signedIn":true,"records":{}})"
                       "\n";
    for (int64_t i = 0; i < frames; ++i) {
        text += R"({)";
        // Frames 0, 50, 100 and so on carry a click, 20 of them in 1,000 frames; the name must
        // match the button object that Scene creates.
        if (i % 50 == 0) text += R"("ui":[{"click":"Tap"}],)";
        // The first axis cycles from 0.01 to 0.07 and the second alternates 0 and 1, so
        // neighbouring frames never hold equal values.
        text += R"("axes":{"Mouse X":)" + std::to_string(0.01 * static_cast<double>(i % 7 + 1)) + R"(,"Vertical":)" +
                std::to_string(i % 2) + "}}\n";
    }
    return text + R"({"end":{"frames":)" + std::to_string(frames) + "}}\n";
}

void Scene(World& world) {
    world.GetLog().SetEcho(false);
    for (int i = 0; i < 200; ++i) world.CreateObject("Prop");
    world.CreateObject("Tap")->AddComponent<Button>();
}

void BM_ReadRecording(benchmark::State& state) {
    const std::string text = Recording(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ParseRecording(text, "bench.rec"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadRecording)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReplayFrames(benchmark::State& state) {
    RecordingParseResult parsed = ParseRecording(Recording(state.range(0)), "bench.rec");
    for (auto _ : state) {
        state.PauseTiming();
        // Every iteration plays from the first frame in a new world, and the setup stays outside
        // the timing.
        World world;
        world.Add<Input>();
        Scene(world);
        world.Get<Input>().AddSource(std::make_unique<ReplaySource>(world, parsed.recording.input));
        state.ResumeTiming();
        for (int64_t i = 0; i < state.range(0); ++i) world.Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplayFrames)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

class Still : public InputSource {
public:
    void Sample(InputFrame& frame) override {
        frame.AddAxis("Mouse X", 0.01f);
        frame.AddAxis("Vertical", 1);
    }
};

void BM_SameFramesWithoutReplay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        World world;
        world.Add<Input>();
        Scene(world);
        world.Get<Input>().AddSource(std::make_unique<Still>());
        state.ResumeTiming();
        for (int64_t i = 0; i < state.range(0); ++i) world.Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SameFramesWithoutReplay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace holdout

BENCHMARK_MAIN();
