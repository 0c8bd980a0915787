/*
 * Runs the game in a window in real time. Set-up goes from content and start scene to the records
 * path, the window, the world and its log, then the input sources and the optional recorder; a
 * refusal on the way is thrown before the first frame. The loop then polls the window, steps the
 * world by the measured time and, as the options ask, records, times or captures the frame. The
 * normal end and the screenshot end share one step that saves the records and closes the
 * recording.
 */
#include "app/commands/play.h"

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "app/bot/bot.h"
#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/commands/records_command.h"
#include "app/commands/start_scene.h"
#include "app/game_content.h"
#include "app/game_log.h"
#include "app/input_bindings.h"
#include "app/recording/recording.h"
#include "app/report/frame_bench.h"
#include "game/flow/graphics_setting.h"
#include "platform/audio/audio.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/input/driven_source.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/window.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

using Clock = std::chrono::steady_clock;

// Without vsync (or a display) frames would spin as fast as the CPU goes.
constexpr auto kShortestFrame = std::chrono::microseconds(1'000'000 / 120);

}  // namespace

void RunPlay(const PlayOptions& options) {
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(options.contentDir, error, CacheFolder(options.noCache),
                                                           options.scene.value_or(""));
    if (!content) throw CommandError(kExitBadInput, error);
    std::string scene = ChooseStartScene(*content->scenes, options.scene, error);
    if (scene.empty()) throw CommandError(kExitBadInput, "play: " + error);
    std::string recordsPath = RecordsPath(options.dataDir.value_or(""), DataUse::Write, error);
    if (recordsPath.empty()) throw CommandError(kExitFailure, "play: " + error);

    // The window outlives the world: the world's renderer draws with the window's context.
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    // Waiting for the display's refresh would otherwise count in the measured frame times.
    windowOptions.vsync = !options.benchSeconds;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) throw CommandError(kExitFailure, "play: " + error);
    // A screenshot or bench run ends by itself. Without either, and with no visible window to
    // close, the user is told that the game keeps running.
    if (window->Offscreen() && !options.screenshotFile && !options.benchSeconds) {
        std::cerr << "holdout: play: no display: drawing offscreen until stopped\n";
    }

    // The world, the bot and the recording's header all take this one seed, so the recording names
    // the seed the run really used.
    const uint64_t seed = std::random_device{}();
    World world(seed);
    // The log goes to the data folder even when the bot's records stay in memory, so recordsPath
    // is needed either way.
    if (!SendLogToDataFolder(world.GetLog(), recordsPath, options.verbose, error)) {
        throw CommandError(kExitFailure, "play: " + error);
    }
    // The bot's scores are not the player's: without --data-dir they stay in memory.
    SetUpGameWorld(world, *content, options.bot && !options.dataDir ? std::string() : recordsPath, window.get());
    if (!options.noCache) UseDiskCache(world, *content);
    ApplyStoredGraphicsLevel(world);
    // Set after the stored level is applied, so the command line wins.
    if (options.graphics) world.Get<Graphics>().level = *options.graphics;
    world.Get<Audio>().UseDevice(true);
    window->Attach(world, GameInputBindings());
    if (options.bot) {
        world.Get<Input>().AddSource(std::make_unique<DrivenSource>(world, std::make_unique<Bot>(world, seed)));
    }
    // Present because SetUpGameWorld was given a window; without one it adds no renderer.
    FrameRenderer& renderer = world.Get<FrameRenderer>();
    std::unique_ptr<RunRecorder> recorder;
    // The header's frame rate is nullopt because real frames vary in length; FrameDone is given
    // each frame's step instead.
    if (options.recordFile) {
        // The window's game runs with the ad client's and game service's defaults.
        RecordingHeader header{content->scenes->Version(), scene, seed, std::nullopt, "ok", true, {}};
        recorder = RunRecorder::Start(world, std::move(header), *options.recordFile, error);
        if (!recorder) throw CommandError(kExitBadInput, "play: --record " + error);
    }
    // Has to run once on each way out of the loop that ends normally, before the world goes.
    auto finish = [&] {
        world.Get<RecordStore>().SaveBeforeExit();  // what a lock or a full disk held back, or a line
        if (recorder) recorder->Finish(world, world.UnscaledTime());
    };
    if (!world.LoadSceneNow(scene)) throw CommandError(kExitFailure, "");

    // Read after the scene has loaded, so that the loading time is not part of the first step.
    Clock::time_point last = Clock::now();
    bool captureAsked = false;
    FrameBench bench;
    double benchedSeconds = 0;
    while (!world.QuitRequested()) {
        Clock::time_point frameStart = Clock::now();
        window->PollEvents();
        Clock::time_point now = Clock::now();
        const float step = std::chrono::duration<float>(now - last).count();
        world.Frame(step);
        // Taking now, not a fresh reading, puts the time spent in Frame and in the sleep into the
        // next step. A frame with 3 ms of work that sleeps to 8.3 ms gives a next step of about
        // 8.3 ms, and no time is lost.
        last = now;
        if (recorder) recorder->FrameDone(step, renderer.AppliedAspect());
        if (options.benchSeconds) {
            const double frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();
            bench.FrameDone(frameSeconds, renderer.LastFrameTimes().draw, renderer.LastFrameTimes().present);
            benchedSeconds += frameSeconds;
            if (benchedSeconds >= *options.benchSeconds) break;
            // This also passes over the screenshot steps below.
            continue;  // uncapped
        }
        // A capture is only asked for when screenshotFile is set, so the file name can be read
        // without a check here. The request is made at the end of one pass and the image is
        // collected in a later one, after Frame has drawn it.
        if (std::optional<PixelImage> shot = renderer.TakeCapture()) {
            // Comes before the PNG is written, so a failed write still leaves the records saved
            // and the recording closed.
            finish();
            if (!SavePng(*shot, *options.screenshotFile)) {
                throw CommandError(kExitFailure,
                                   "play: --screenshot " + Printable(*options.screenshotFile) + ": cannot write it");
            }
            return;
        }
        // Game seconds, so a slow machine's capped frames still reach the moment asked for.
        if (options.screenshotFile && !captureAsked && world.UnscaledTime() >= options.screenshotAfterSeconds) {
            renderer.CaptureNextFrame();
            captureAsked = true;
        }
        // Counted from the start of the step, so only the rest of the 8333 microseconds is slept;
        // a frame that took longer goes on at once.
        std::this_thread::sleep_until(now + kShortestFrame);
    }
    finish();
    if (options.benchSeconds) {
        const std::string level(GraphicsLevelName(world.Get<Graphics>().level));
        std::cout << bench
                         .Report(world.SceneName(), level, renderer.DriverRenderer(), window->Width(), window->Height())
                         .dump(2)
                  << "\n";
    }
}

}  // namespace holdout
