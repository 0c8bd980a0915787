/*
 * Runs the game without a window, from a script, from a recording or with no input, and prints a
 * summary of how it ended. RunSim settles the options and checks files and names before it builds
 * the world, then loads the scene and steps it frame by frame. The script, replay and recorder are
 * optional parts hooked into that one loop. Bad input and failures while running give different
 * exit codes, and a run cut short by a script or replay error prints no summary.
 */
#include "app/sim.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>

#include "app/exit_codes.h"
#include "app/game_content.h"
#include "app/records_command.h"
#include "app/recording.h"
#include "app/replay.h"
#include "app/start_scene.h"
#include "app/summary.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/script_source.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service_client.h"

namespace holdout {

namespace {

// Checked up front because the summary shows null for a type with no live component, which would
// hide a misspelt name.
bool InspectedTypesExist(const std::vector<std::string>& types) {
    for (const std::string& type : types) {
        if (!Types().Find(type)) {
            std::cerr << "holdout sim: --inspect " << Printable(type) << ": unknown component type\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int RunSim(const SimOptions& given) {
    // A copy, because a replay overwrites some of the settings.
    SimOptions options = given;
    std::unique_ptr<RunReplay> replay;
    if (options.input == InputMode::Replay) {
        std::string error;
        replay = RunReplay::Load(options.replayFile, options.partial, error);
        if (!replay) {
            std::cerr << "holdout: " << error << "\n";
            return kExitBadInput;
        }
        // Has to come before the checks below, so that they judge the settings the run will really
        // use, such as the recorded ad mode.
        replay->ApplyTo(options);
    }
    if (options.input == InputMode::Bot) {
        std::cerr << "holdout sim: --bot: not available yet\n";
        return kExitBadInput;
    }
    if (!InspectedTypesExist(options.inspect)) return kExitBadInput;
    std::optional<AdMode> adMode = AdModeFromName(options.ads);
    if (!adMode) {
        std::cerr << "holdout sim: --ads " << Printable(options.ads) << ": expected ok, fail or off\n";
        return kExitBadInput;
    }
    std::optional<Script> script;
    if (options.input == InputMode::Script) {
        ScriptParseResult parsed = ReadScriptFile(options.scriptFile);
        if (!parsed.Ok()) {
            std::cerr << parsed.error << "\n";
            return kExitBadInput;
        }
        script = std::move(parsed.script);
    }

    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(options.contentDir, error);
    if (!content) {
        std::cerr << error << "\n";
        return kExitBadInput;
    }
    if (replay) {
        // Recorded input fits only the content it was made with, so a mismatch ends the command
        // before any frame is played.
        if (std::string mismatch = replay->CheckContent(*content); !mismatch.empty()) {
            std::cerr << "holdout: " << mismatch << "\n";
            return kExitBadInput;
        }
    }
    std::string scene = ChooseStartScene(*content->scenes, options.scene, options.contentDir, "holdout sim", error);
    if (scene.empty()) {
        std::cerr << error << "\n";
        return kExitBadInput;
    }

    // A replay starts from the recorded records, in memory, and leaves the player's alone.
    std::string recordsPath = replay ? std::string() : RecordsPath(options.dataDir.value_or(""), error);
    // In a replay the path is empty on purpose; without one, an empty path means that RecordsPath
    // failed.
    if (!replay && recordsPath.empty()) {
        std::cerr << "holdout sim: " << error << "\n";
        return kExitFailure;
    }

    World world(options.seed);
    if (options.logFile) {
        // Opened before the world is set up, so that messages from the setup reach the file as
        // well.
        if (!world.GetLog().OpenFile(*options.logFile)) {
            std::cerr << "holdout sim: --log " << Printable(*options.logFile) << ": cannot open for writing ("
                      << std::strerror(errno) << ")\n";
            return kExitBadInput;
        }
    }
    SetUpGameWorld(world, *content, recordsPath);
    if (replay) replay->Attach(world);
    ScriptSource* scriptSource = nullptr;
    // The input system takes ownership of the source. The plain pointer is kept to ask for errors
    // after each frame and is valid only while the world keeps the source.
    if (script) scriptSource = &world.Get<Input>().AddSource(std::make_unique<ScriptSource>(world, std::move(*script)));
    // Both services are set before the scene loads, so its objects find the chosen ads and sign-in
    // from their first frame.
    world.Get<AdService>().SetMode(*adMode);
    world.Get<GameServiceClient>().SetSignedIn(!options.signedOut);
    std::unique_ptr<RunRecorder> recorder;
    if (options.recordFile) {
        RecordingHeader header{content->scenes->Version(), scene, options.seed, options.fps, options.ads,
                               !options.signedOut, {}};
        // Started ahead of the scene load, with the settings a later replay needs to begin the
        // same way.
        recorder = RunRecorder::Start(world, std::move(header), *options.recordFile, error);
        if (!recorder) {
            std::cerr << "holdout sim: --record " << error << "\n";
            return kExitBadInput;
        }
    }

    // The measured time includes loading the scene.
    auto wallStart = std::chrono::steady_clock::now();
    if (!world.LoadSceneNow(scene)) return kExitFailure;
    const float step = static_cast<float>(1.0 / options.fps);
    uint64_t frames = 0;
    // Without a replay the time comes from the frame count, not from adding up float steps, so no
    // rounding error builds up over a long run.
    auto clock = [&] { return replay ? replay->Time(world, frames) : static_cast<double>(frames) / options.fps; };
    // The small margin keeps rounding from adding a frame: for 2 seconds at 60 frames a second,
    // 120 / 60 is not below 2 - 1e-9, so the loop stops after 120 frames.
    auto more = [&] { return replay ? frames < replay->Frames() : clock() < options.seconds - 1e-9; };
    while (more()) {
        // Takes the index of the frame about to run, 0 for the first, and must use the same index
        // as Step below.
        if (replay) replay->BeforeFrame(world, frames);
        world.Frame(replay ? replay->Step(frames) : step);
        // Counted right after the frame, so clock() covers the finished frames wherever the loop
        // ends.
        ++frames;
        if (recorder) recorder->FrameDone();
        if (scriptSource && scriptSource->Error()) {
            // Said once on stderr; a log file gets it too, so that it tells the whole run.
            if (options.logFile) world.GetLog().Error(*scriptSource->Error());
            std::cerr << *scriptSource->Error() << "\n";
            return kExitBadInput;
        }
        if (replay && replay->Error()) {
            std::cerr << "holdout: " << *replay->Error() << "\n";
            return kExitFailure;
        }
        // Tested after the frame, so at least one frame runs even if the start scene is the one
        // waited for.
        if (options.untilScene && world.SceneName() == *options.untilScene) break;
        if (world.QuitRequested()) break;
    }
    // Taken before the summary is built and the recording finished, so neither counts as run time.
    double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        std::cout << RunSummary(world, clock(), wallMs, options.inspect, options.objectTags).dump(2) << "\n";
    if (recorder) {
        // Gets the same clock() as the summary, so the recording and the printed result agree on
        // when the run ended.
        recorder->Finish(world, clock());
        // By now the summary is on stdout; a recording that could not be written shows in the exit
        // code and on stderr.
        if (recorder->Problem()) {
            std::cerr << "holdout sim: --record " << *recorder->Problem() << "\n";
            return kExitFailure;
        }
    }
    if (replay) {
        // Compares how this run ended with the recorded ending. It comes after the summary, so the
        // final state is there to look at when the two part.
        if (std::string parted = replay->CheckEnd(RunOutcome(world, clock())); !parted.empty()) {
            std::cerr << "holdout: " << parted << "\n";
            return kExitFailure;
        }
    }
    return kExitDone;
}

}  // namespace holdout
