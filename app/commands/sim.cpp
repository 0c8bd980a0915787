#include "app/commands/sim.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>

#include "app/bot/bot.h"
#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/game_content.h"
#include "app/game_log.h"
#include "app/report/match_report.h"
#include "app/commands/records_command.h"
#include "app/recording/recording.h"
#include "app/recording/replay.h"
#include "app/commands/start_scene.h"
#include "app/report/summary.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/input/driven_source.h"
#include "platform/input/input.h"
#include "platform/input/script_source.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service_client.h"

namespace holdout {

namespace {

bool InspectedTypesExist(const std::vector<std::string>& types) {
    for (const std::string& type : types) {
        if (!Types().Find(type)) {
            ReportError("sim: --inspect " + Printable(type) + ": unknown component type");
            return false;
        }
    }
    return true;
}

}  // namespace

int RunSim(const SimOptions& given) {
    SimOptions options = given;
    std::unique_ptr<RunReplay> replay;
    if (options.input == InputMode::Replay) {
        std::string error;
        replay = RunReplay::Load(options.replayFile, options.partial, error);
        if (!replay) {
            ReportError(error);
            return kExitBadInput;
        }
        replay->ApplyTo(options);
    }
    if (!InspectedTypesExist(options.inspect)) return kExitBadInput;
    std::optional<AdMode> adMode = AdModeFromName(options.ads);
    if (!adMode) {
        ReportError("sim: --ads " + Printable(options.ads) + ": expected ok, fail or off");
        return kExitBadInput;
    }
    std::optional<Script> script;
    if (options.input == InputMode::Script) {
        ScriptParseResult parsed = ReadScriptFile(options.scriptFile);
        if (!parsed.Ok()) {
            ReportError(parsed.error);
            return kExitBadInput;
        }
        script = std::move(parsed.script);
    }

    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(options.contentDir, error);
    if (!content) {
        ReportError(error);
        return kExitBadInput;
    }
    if (replay) {
        if (std::string mismatch = replay->CheckContent(*content); !mismatch.empty()) {
            ReportError(mismatch);
            return kExitBadInput;
        }
    }
    std::string scene = ChooseStartScene(*content->scenes, options.scene, error);
    if (scene.empty() ||
        (options.untilScene && !IsBuildScene(*content->scenes, "--until-scene", *options.untilScene, error))) {
        ReportError("sim: " + error);
        return kExitBadInput;
    }

    // A replay starts from the recorded records, in memory, and leaves the player's alone.
    std::string recordsPath = replay ? std::string() : RecordsPath(options.dataDir.value_or(""), DataUse::Write, error);
    if (!replay && recordsPath.empty()) {
        ReportError("sim: " + error);
        return kExitFailure;
    }

    World world(options.seed);
    if (options.logFile) {
        if (!world.GetLog().OpenFile(*options.logFile)) {
            ReportError("sim: --log " + Printable(*options.logFile) + ": cannot open for writing (" +
                        std::strerror(errno) + ")");
            return kExitBadInput;
        }
        world.GetLog().SetEcho(false);  // the file instead of the terminal
    } else if (options.logInDataFolder && !SendLogToDataFolder(world.GetLog(), recordsPath, false, error)) {
        ReportError(error);
        return kExitFailure;
    }
    SetUpGameWorld(world, *content, recordsPath);
    if (replay) replay->Attach(world);
    ScriptSource* scriptSource = nullptr;
    if (script) scriptSource = &world.Get<Input>().AddSource(std::make_unique<ScriptSource>(world, std::move(*script)));
    if (options.input == InputMode::Bot) {
        world.Get<Input>().AddSource(std::make_unique<DrivenSource>(world, std::make_unique<Bot>(world, options.seed)));
    }
    world.Get<AdService>().SetMode(*adMode);
    world.Get<GameServiceClient>().SetSignedIn(!options.signedOut);
    std::unique_ptr<RunRecorder> recorder;
    if (options.recordFile) {
        RecordingHeader header{content->scenes->Version(), scene, options.seed, options.fps, options.ads,
                               !options.signedOut, {}};
        recorder = RunRecorder::Start(world, std::move(header), *options.recordFile, error);
        if (!recorder) {
            ReportError("sim: --record " + error);
            return kExitBadInput;
        }
    }

    std::optional<MatchReport> report;
    if (options.matchReport) report.emplace();
    auto wallStart = std::chrono::steady_clock::now();
    if (!world.LoadSceneNow(scene)) return kExitFailure;
    const float step = static_cast<float>(1.0 / options.fps);
    uint64_t frames = 0;
    auto clock = [&] { return replay ? replay->Time(world, frames) : static_cast<double>(frames) / options.fps; };
    auto more = [&] { return replay ? frames < replay->Frames() : clock() < options.seconds - 1e-9; };
    while (more()) {
        if (replay) replay->BeforeFrame(world, frames);
        world.Frame(replay ? replay->Step(frames) : step);
        ++frames;
        if (report) report->Watch(world);
        if (recorder) recorder->FrameDone();
        if (scriptSource && scriptSource->Error()) {
            // Said once on stderr; a log file gets it too, so that it tells the whole run.
            if (options.logFile) world.GetLog().Error(*scriptSource->Error());
            ReportError(*scriptSource->Error());
            return kExitBadInput;
        }
        if (replay && replay->Error()) {
            ReportError(*replay->Error());
            return kExitFailure;
        }
        if (options.untilScene && world.SceneName() == *options.untilScene) break;
        if (world.QuitRequested()) break;
    }
    double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    if (report) std::cout << report->Text();
    std::cout << RunSummary(world, clock(), wallMs, options.inspect, options.objectTags).dump(2) << "\n";
    if (recorder) {
        recorder->Finish(world, clock());
        if (recorder->Problem()) {
            ReportError("sim: --record " + *recorder->Problem());
            return kExitFailure;
        }
    }
    if (replay) {
        if (std::string parted = replay->CheckEnd(RunOutcome(world, clock())); !parted.empty()) {
            ReportError(parted);
            return kExitFailure;
        }
    }
    return kExitDone;
}

}  // namespace holdout
