// The `holdout` command: the game, headless runs, and the records tools.
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/exit_codes.h"
#include "app/leaderboard_command.h"
#include "app/play.h"
#include "app/records_command.h"
#include "app/sim.h"
#include "app/type_registration.h"
#include "platform/core/data_folder.h"

namespace {

using namespace holdout;

void AddSimOptions(CLI::App& sim, SimOptions& o, std::string& scriptFile, bool& bot, bool& idle) {
    sim.add_option("--scene", o.scene, "Scene to start in (default: build index 0)");
    sim.add_option("--seed", o.seed, "Seed of the random source")->capture_default_str();
    sim.add_option("--fps", o.fps, "Simulated frames per second")->check(CLI::Range(10.0, 1000.0))->capture_default_str();
    sim.add_option("--seconds", o.seconds, "Length of the run in unscaled seconds")
        ->check(CLI::Range(0.0, 86400.0))
        ->capture_default_str();
    sim.add_option("--until-scene", o.untilScene, "Stop once this scene is active");
    auto* botFlag = sim.add_flag("--bot", bot, "Let the bot play");
    auto* idleFlag = sim.add_flag("--idle", idle, "No input at all (the default)");
    auto* scriptOption = sim.add_option("--script", scriptFile, "JSON list of timed input actions");
    botFlag->excludes(idleFlag)->excludes(scriptOption);
    idleFlag->excludes(scriptOption);
    sim.add_option("--data-dir", o.dataDir, "Folder of records.db");
    sim.add_option("--log", o.logFile, "Write the log to this file instead of stderr");
    sim.add_option("--inspect", o.inspect, "Component type whose fields the summary shows (repeatable)");
    sim.add_flag("--signed-out", o.signedOut, "The game-service user is signed out");
    sim.add_option("--ads", o.ads, "Ad client behaviour: ok, fail or off")->capture_default_str();
}

void AddPlayOptions(CLI::App& play, PlayOptions& o) {
    play.add_option("--scene", o.scene, "Scene to start in (default: build index 0)");
    play.add_option("--data-dir", o.dataDir, "Folder of records.db");
    play.add_option("--width", o.width, "Window width in pixels")
        ->check(CLI::Range(1, 16384))
        ->capture_default_str();
    play.add_option("--height", o.height, "Window height in pixels")
        ->check(CLI::Range(1, 16384))
        ->capture_default_str();
    play.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    auto* screenshot = play.add_option("--screenshot", o.screenshotFile, "Save one frame to this PNG file, then quit");
    play.add_option("--after", o.screenshotAfterSeconds, "Seconds of play before the screenshot")
        ->check(CLI::Range(0.0, 86400.0))
        ->needs(screenshot)
        ->capture_default_str();
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

int Main(int argc, char** argv) {
    CLI::App app{"Holdout: a first-person wave-survival shooter"};
    app.set_version_flag("--version", "holdout " HOLDOUT_VERSION);
    app.require_subcommand(0, 1);
    std::string contentDir = DataFolder() + "/content";
    app.add_option("--content", contentDir, "Content folder: scenes, templates, clips")
        ->envname("HOLDOUT_CONTENT")
        ->capture_default_str();

    SimOptions sim;
    std::string scriptFile;
    bool bot = false, idle = false;
    CLI::App* simCommand = app.add_subcommand("sim", "Run headless at a fixed step and print a JSON summary");
    AddSimOptions(*simCommand, sim, scriptFile, bot, idle);

    PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "The game in a window");
    AddPlayOptions(*playCommand, play);

    std::string recordsDir;
    std::vector<std::string> assignments;
    CLI::App* records = app.add_subcommand("records", "Print the stored records, after storing any given");
    records->add_option("--data-dir", recordsDir, "Folder of records.db");
    records->add_option("--set", assignments, "KEY=VALUE to store first (repeatable)");

    std::string leaderboardDir;
    CLI::App* leaderboard = app.add_subcommand("leaderboard", "Print the local leaderboards and achievements");
    leaderboard->add_option("--data-dir", leaderboardDir, "Folder of records.db");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? kExitDone : kExitBadInput;
    }

    RegisterAllTypes();
    sim.contentDir = contentDir;
    play.contentDir = contentDir;
    if (*records) return RunRecordsCommand(recordsDir, assignments);
    if (*leaderboard) return RunLeaderboardCommand(leaderboardDir);
    if (*simCommand) {
        if (bot) sim.input = InputMode::Bot;
        if (!scriptFile.empty()) {
            sim.input = InputMode::Script;
            sim.scriptFile = scriptFile;
        }
        return RunSim(sim);
    }
    if (*playCommand) return RunPlay(play);
    // The game itself.
    if (HasDisplay()) return RunPlay(play);
    std::cerr << "holdout: no display: playing a short headless match instead\n";
    // The Survival arena shows the most without a player: waves through the doors, supply drops.
    SimOptions demo;
    demo.contentDir = contentDir;
    demo.scene = "Arena";
    demo.seconds = 60;
    demo.inspect = {"LevelScript"};
    return RunSim(demo);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "holdout: " << e.what() << "\n";
        return holdout::kExitFailure;
    }
}
