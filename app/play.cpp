/*
 * Runs the windowed game from loading its content to the exit status. RunPlay prepares the
 * content, start scene, records path, window, world and log in that order, and a failure on the
 * way returns before the loop starts. Each pass of the loop then polls the window, advances the
 * world by the measured time and tells the recorder, if there is one, about that step. It ends
 * when the world asks to quit or the requested screenshot has been taken.
 */
#include "app/play.h"

#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "app/bot.h"
#include "app/errors.h"
#include "app/exit_codes.h"
#include "app/game_content.h"
#include "app/game_log.h"
#include "app/input_bindings.h"
#include "app/records_command.h"
#include "app/recording.h"
#include "app/start_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/input/driven_source.h"
#include "platform/input/input.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/window.h"

namespace holdout {

namespace {

using Clock = std::chrono::steady_clock;

// Without vsync (or a display) frames would spin as fast as the CPU goes.
constexpr auto kShortestFrame = std::chrono::microseconds(1'000'000 / 120);

}  // namespace

int RunPlay(const PlayOptions& options) {
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(options.contentDir, error);
    if (!content) {
        ReportError(error);
        return kExitBadInput;
    }
    std::string scene = ChooseStartScene(*content->scenes, options.scene, error);
    if (scene.empty()) {
        ReportError("play: " + error);
        return kExitBadInput;
    }
    std::string recordsPath = RecordsPath(options.dataDir.value_or(""), DataUse::Write, error);
    if (recordsPath.empty()) {
        ReportError("play: " + error);
        return kExitFailure;
    }

    // The window outlives the world: the world's renderer draws with the window's context.
    WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    std::unique_ptr<Window> window = Window::Open(windowOptions, error);
    if (!window) {
        ReportError("play: " + error);
        return kExitFailure;
    }
    // A window can open without a display. With a screenshot asked for, the run ends by itself, so
    // the notice is left out.
    if (window->Offscreen() && !options.screenshotFile) {
        std::cerr << "holdout: play: no display: drawing offscreen until stopped\n";
    }

    // One number seeds the world and the bot and goes into the recording's header.
    const uint64_t seed = std::random_device{}();
    World world(seed);
    if (!SendLogToDataFolder(world.GetLog(), recordsPath, options.verbose, error)) {
        ReportError("play: " + error);
        return kExitFailure;
    }
    SetUpGameWorld(world, *content, recordsPath, window.get());
    world.Get<Audio>().UseDevice(true);
    window->Attach(world, GameInputBindings());
    if (options.bot) {
        world.Get<Input>().AddSource(std::make_unique<DrivenSource>(world, std::make_unique<Bot>(world, seed)));
    }
    FrameRenderer& renderer = world.Get<FrameRenderer>();
    std::unique_ptr<RunRecorder> recorder;
    if (options.recordFile) {
        // The window's game runs with the ad client's and game service's defaults.
        RecordingHeader header{content->scenes->Version(), scene, seed, std::nullopt, "ok", true, {}};
        recorder = RunRecorder::Start(world, std::move(header), *options.recordFile, error);
        if (!recorder) {
            ReportError("play: --record " + error);
            return kExitBadInput;
        }
    }
    // Does nothing without --record, so both ways out of the loop can call it.
    auto finishRecording = [&] {
        if (recorder) recorder->Finish(world, world.UnscaledTime());
    };
    if (!world.LoadSceneNow(scene)) return kExitFailure;

    // Read after the scene has loaded, so the loading time does not count towards the first step.
    Clock::time_point last = Clock::now();
    bool captureAsked = false;
    while (!world.QuitRequested()) {
        window->PollEvents();
        Clock::time_point now = Clock::now();
        const float step = std::chrono::duration<float>(now - last).count();
        world.Frame(step);
        last = now;
        if (recorder) recorder->FrameDone(step, renderer.AppliedAspect());
        if (std::optional<PixelImage> shot = renderer.TakeCapture()) {
            // Comes before the PNG is written, so the recording is finished even when that save
            // fails.
            finishRecording();
            if (!SavePng(*shot, *options.screenshotFile)) {
                ReportError("play: --screenshot " + Printable(*options.screenshotFile) + ": cannot write it");
                return kExitFailure;
            }
            return kExitDone;
        }
        // Game seconds, so a slow machine's capped frames still reach the moment asked for.
        if (options.screenshotFile && !captureAsked && world.UnscaledTime() >= options.screenshotAfterSeconds) {
            renderer.CaptureNextFrame();
            // The picture is collected by TakeCapture in a later pass; until then this flag keeps
            // the request from being repeated each frame.
            captureAsked = true;
        }
        // The deadline counts from this frame's clock reading: after 3 ms of work about 5.3 of the
        // 8.3 ms remain to sleep, and a longer frame does not wait at all.
        std::this_thread::sleep_until(now + kShortestFrame);
    }
    finishRecording();
    return kExitDone;
}

}  // namespace holdout
