#include "app/commands/sim.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>

#include "app/bot/bot.h"
#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/commands/records_command.h"
#include "app/commands/start_scene.h"
#include "app/game_content.h"
#include "app/game_log.h"
#include "app/recording/recording.h"
#include "app/recording/replay.h"
#include "app/report/match_report.h"
#include "app/report/summary.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/input/driven_source.h"
#include "platform/input/input.h"
#include "platform/input/script_source.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_service_client.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

// A headless run as it is set up, played and finished. The members are made in this order
// and go in reverse: the world before the content it builds from.
struct SimRun {
    SimOptions options;
    std::unique_ptr<RunReplay> replay;
    std::optional<Script> script;  // until its source is in the world
    std::unique_ptr<GameContent> content;
    std::string scene;
    std::string dataFile;     // records.db in the data folder; empty when the run does not use the folder
    std::string recordsPath;  // where the world's records live; empty: in memory
    std::unique_ptr<World> world;
    ScriptSource* scriptSource = nullptr;
    std::unique_ptr<RunRecorder> recorder;
    std::optional<MatchReport> report;
    uint64_t frames = 0;

    // The game seconds run so far.
    double Time() const { return replay ? replay->Time(*world, frames) : static_cast<double>(frames) / options.fps; }
};

void CheckInspectedTypes(const std::vector<std::string>& types) {
    for (const std::string& type : types) {
        if (!Types().Find(type)) {
            throw CommandError(kExitBadInput, "sim: --inspect " + Printable(type) + ": unknown component type");
        }
    }
}

// A replay takes the recorded run's settings in place of the command line's.
void LoadReplay(SimRun& run) {
    if (run.options.input != InputMode::Replay) return;
    std::string error;
    run.replay = RunReplay::Load(run.options.replayFile, run.options.partial, error);
    if (!run.replay) throw CommandError(kExitBadInput, error);
    run.replay->ApplyTo(run.options);
}

AdMode ChooseAdMode(const std::string& name) {
    std::optional<AdMode> mode = AdModeFromName(name);
    if (!mode) throw CommandError(kExitBadInput, "sim: --ads " + Printable(name) + ": expected ok, fail or off");
    return *mode;
}

void ReadScript(SimRun& run) {
    if (run.options.input != InputMode::Script) return;
    ScriptParseResult parsed = ReadScriptFile(run.options.scriptFile);
    if (!parsed.Ok()) throw CommandError(kExitBadInput, parsed.error);
    run.script = std::move(parsed.script);
}

void LoadContent(SimRun& run) {
    const SimOptions& options = run.options;
    std::string error;
    run.content = LoadGameContent(options.contentDir, error, CacheFolder(options.noCache), options.scene.value_or(""));
    if (!run.content) throw CommandError(kExitBadInput, error);
    if (run.replay) {
        if (std::string mismatch = run.replay->CheckContent(*run.content); !mismatch.empty()) {
            throw CommandError(kExitBadInput, mismatch);
        }
    }
    run.scene = ChooseStartScene(*run.content->scenes, options.scene, error);
    if (run.scene.empty() ||
        (options.untilScene && !IsBuildScene(*run.content->scenes, "--until-scene", *options.untilScene, error))) {
        throw CommandError(kExitBadInput, "sim: " + error);
    }
}

// A replay starts from the recorded records, in memory, and leaves the player's alone; so does
// the bot's match unless --data-dir names a folder for it, since its scores are not the player's.
// The bare command's match still keeps its log in the data folder.
void FindRecords(SimRun& run) {
    const SimOptions& options = run.options;
    const bool inMemory = run.replay || (options.input == InputMode::Bot && !options.dataDir);
    if (inMemory && !options.logInDataFolder) return;
    std::string error;
    run.dataFile = RecordsPath(options.dataDir.value_or(""), DataUse::Write, error);
    if (run.dataFile.empty()) throw CommandError(kExitFailure, "sim: " + error);
    if (!inMemory) run.recordsPath = run.dataFile;
}

void SendLog(SimRun& run) {
    const SimOptions& options = run.options;
    Log& log = run.world->GetLog();
    if (options.logFile) {
        if (!log.OpenFile(*options.logFile)) {
            throw CommandError(kExitBadInput, "sim: --log " + Printable(*options.logFile) +
                                                  ": cannot open for writing (" + std::strerror(errno) + ")");
        }
        log.SetEcho(false);  // the file instead of the terminal
        return;
    }
    std::string error;
    if (options.logInDataFolder && !SendLogToDataFolder(log, run.dataFile, false, error)) {
        throw CommandError(kExitFailure, error);
    }
}

void AddInput(SimRun& run) {
    World& world = *run.world;
    if (run.replay) run.replay->Attach(world);
    if (run.script) {
        run.scriptSource = &world.Get<Input>().AddSource(std::make_unique<ScriptSource>(world, std::move(*run.script)));
    }
    if (run.options.input == InputMode::Bot) {
        world.Get<Input>().AddSource(
            std::make_unique<DrivenSource>(world, std::make_unique<Bot>(world, run.options.seed)));
    }
}

void StartRecording(SimRun& run) {
    const SimOptions& options = run.options;
    if (!options.recordFile) return;
    RecordingHeader header{
        run.content->scenes->Version(), run.scene, options.seed, options.fps, options.ads, !options.signedOut, {}};
    std::string error;
    run.recorder = RunRecorder::Start(*run.world, std::move(header), *options.recordFile, error);
    if (!run.recorder) throw CommandError(kExitBadInput, "sim: --record " + error);
}

// Everything before the first frame: the options checked, the content read, the world made.
void SetUpSim(SimRun& run) {
    LoadReplay(run);
    CheckInspectedTypes(run.options.inspect);
    const AdMode adMode = ChooseAdMode(run.options.ads);
    ReadScript(run);
    LoadContent(run);
    FindRecords(run);

    run.world = std::make_unique<World>(run.options.seed);
    SendLog(run);
    SetUpGameWorld(*run.world, *run.content, run.recordsPath);
    if (!run.options.noCache) UseDiskCache(*run.world, *run.content);
    AddInput(run);
    run.world->Get<AdService>().SetMode(adMode);
    run.world->Get<GameServiceClient>().SetSignedIn(!run.options.signedOut);
    StartRecording(run);
    if (run.options.matchReport) run.report.emplace();
}

// The start scene, then frames at the fixed step until the time is up, the scene asked for
// is reached or the game quits.
void PlayFrames(SimRun& run) {
    const SimOptions& options = run.options;
    World& world = *run.world;
    if (!world.LoadSceneNow(run.scene)) throw CommandError(kExitFailure, "");
    const float step = static_cast<float>(1.0 / options.fps);
    auto more = [&] { return run.replay ? run.frames < run.replay->Frames() : run.Time() < options.seconds - 1e-9; };
    while (more()) {
        if (run.replay) run.replay->BeforeFrame(world, run.frames);
        world.Frame(run.replay ? run.replay->Step(run.frames) : step);
        ++run.frames;
        if (run.report) run.report->Watch(world);
        if (run.recorder) run.recorder->FrameDone();
        if (run.scriptSource && run.scriptSource->Error()) {
            // Said once on stderr; a log file gets it too, so that it tells the whole run.
            if (options.logFile) world.GetLog().Error(*run.scriptSource->Error());
            throw CommandError(kExitBadInput, *run.scriptSource->Error());
        }
        if (run.replay && run.replay->Error()) throw CommandError(kExitFailure, *run.replay->Error());
        if (run.replay) {
            if (std::optional<std::string> parted = run.replay->CheckAfter(world, run.frames)) {
                throw CommandError(kExitFailure, *parted);
            }
        }
        if (options.untilScene && world.SceneName() == *options.untilScene) break;
        if (world.QuitRequested()) break;
    }
}

// The records saved, the report and the summary, then the recording closed and the replay's
// ending checked.
void FinishSim(SimRun& run, double wallMilliseconds) {
    World& world = *run.world;
    world.Get<RecordStore>().SaveBeforeExit();  // what a lock or a full disk held back, or a line
    if (run.report) std::cout << run.report->Text();
    std::cout << RunSummary(world, run.Time(), wallMilliseconds, run.options.inspect, run.options.objectTags).dump(2)
              << "\n";
    if (run.recorder) {
        run.recorder->Finish(world, run.Time());
        if (run.recorder->Problem()) throw CommandError(kExitFailure, "sim: --record " + *run.recorder->Problem());
    }
    if (run.replay) {
        if (std::string parted = run.replay->CheckEnd(RunOutcome(world, run.Time())); !parted.empty()) {
            throw CommandError(kExitFailure, parted);
        }
    }
}

}  // namespace

void RunSim(const SimOptions& options) {
    SimRun run;
    run.options = options;
    SetUpSim(run);
    auto wallStart = std::chrono::steady_clock::now();
    PlayFrames(run);
    FinishSim(run, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
}

}  // namespace holdout
