// The `holdout` command: the game, headless runs, and the records tools.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <regex>
#include <string>

#include "app/commands/check_content_command.h"
#include "app/commands/describe_command.h"
#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/commands/leaderboard_command.h"
#include "app/commands/play.h"
#include "app/commands/records_command.h"
#include "app/commands/sim.h"
#include "app/game_log.h"
#include "app/type_registration.h"
#include "game/flow/scene_names.h"
#include "platform/core/data_folder.h"
#include "platform/core/printable.h"
#include "platform/store/record_store.h"

namespace {

using namespace holdout;

// CLI11's own range check lets NaN through (every comparison with it is false). whole: digits
// only, for an int option. The range is said in the option's own text, so the validator has no
// words of its own for the help.
CLI::Validator NumberFrom(int min, int max, bool whole = false) {
    // Both texts are built once and captured by value, because the validator outlives this call.
    std::string kind = whole ? "a whole number" : "a number";
    std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, whole, kind, range](std::string& text) -> std::string {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // strtod alone would also take "1e3", "0x10" or a leading blank. With whole set, this
            // test refuses those and "1280.0". A misplaced minus, as in "1-2", gets past it, but
            // strtod then stops at the '-' and the *end test below refuses the text.
            bool digits = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
            // Both limits are included: from 1 to 16384, "1" and "16384" pass while "0" and
            // "16385" are refused.
            if (!text.empty() && *end == '\0' && std::isfinite(value) && value >= min && value <= max &&
                (digits || !whole)) {
                // CLI11 takes an empty string from a validator as acceptance and any other text as
                // the reason for refusal.
                return {};
            }
            return "expected " + kind + " from " + range + ", not " + Printable(text);
        },
        "");
}

// Digits only: CLI11 would wrap -1 to 2^64 - 1 and saturate anything larger.
const CLI::Validator kSeed(
    [](std::string& text) -> std::string {
        unsigned long long seed = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        // from_chars skips no blanks and takes no minus sign for an unsigned type, so " 1" and
        // "-1" fail with an error, as does 18446744073709551616, which is out of range. "12x"
        // reads as 12 without an error; only the test that end reached the end of the text refuses
        // it.
        if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return {};
        return "expected a whole number from 0 to 18446744073709551615, not " + Printable(text);
    },
    "");

// An empty name would quietly mean "none" or "the default" (the player's own data folder).
const CLI::Validator kNotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "expected a name, not an empty one" : ""; }, "");

// The help in plain words: an option shows the word for its value (N, FILE), and its text says
// the range and the default, where CLI11 would add its own notes ("UINT:0 - 18446744073709551615=1",
// "Excludes: --replay").
class PlainHelp : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override {
        // A flag has type size 0 and takes no value, so nothing follows its name in the help.
        if (option->get_type_size() == 0) return {};
        std::string opts = " " + option->get_type_name();
        // CLI11 gives this maximum to options that fill a vector, so a repeatable one such as
        // --set shows "KEY=VALUE ...".
        if (option->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
        return opts;
    }
};

// CLI11's words for an option given twice ("--seed: At Most 1 required but received 2").
std::string PlainRefusal(std::string text) {
    // Static, so the pattern is compiled once. It is anchored at both ends, so any other message
    // comes back unchanged, while "--seed: At Most 1 required but received 2" becomes "--seed is
    // given 2 times; give it once".
    static const std::regex kGivenTwice("^(.+): At Most 1 required but received ([0-9]+)$");
    return std::regex_replace(text, kGivenTwice, "$1 is given $2 times; give it once");
}

// Options write through these references during the parse, so o, scriptFile, bot and idle must
// live until it is done. The choice of input stays in the last three; Main turns it into o's input
// mode afterwards. Option pointers are kept only where a later rule between options needs them.
void AddSimOptions(CLI::App& sim, SimOptions& o, std::string& scriptFile, bool& bot, bool& idle) {
    auto* scene = sim.add_option("--scene", o.scene, "Scene to start in (default: the first of the build's list)")
                      ->type_name("NAME");
    auto* seed = sim.add_option("--seed", o.seed,
                                "Seed of the random source, from 0 to 18446744073709551615 (default 1)")
                     ->check(kSeed)
                     ->type_name("N");
    auto* fps = sim.add_option("--fps", o.fps, "Simulated frames per second, from 10 to 1000 (default 60)")
                    ->check(NumberFrom(10, 1000))
                    ->type_name("N");
    // NumberFrom without its third argument takes fractions, so --seconds 0.5 is valid.
    auto* seconds = sim.add_option("--seconds", o.seconds,
                                   "Length of the run in unscaled seconds, up to 86400 (default 10)")
                        ->check(NumberFrom(0, 86400))
                        ->type_name("S");
    auto* untilScene =
        sim.add_option("--until-scene", o.untilScene, "Stop once this scene is active")->type_name("NAME");
    auto* botFlag = sim.add_flag("--bot", bot,
                                 "Let the bot play; its records are kept in memory unless --data-dir is given");
    auto* idleFlag = sim.add_flag("--idle", idle, "No input at all (the default)");
    auto* scriptOption =
        sim.add_option("--script", scriptFile, "JSON list of timed input actions")->check(kNotEmpty)->type_name("FILE");
    // An exclusion in CLI11 holds in both directions, so these three calls cover every pair of
    // --bot, --idle and --script.
    botFlag->excludes(idleFlag)->excludes(scriptOption);
    idleFlag->excludes(scriptOption);
    auto* dataDir = sim.add_option("--data-dir", o.dataDir, "Folder of records.db")->check(kNotEmpty)->type_name("DIR");
    sim.add_option("--log", o.logFile, "Write the log to this file instead of stderr")
        ->check(kNotEmpty)
        ->type_name("FILE");
    sim.add_option("--inspect", o.inspect, "Component type whose fields the summary shows (repeatable)")
        ->type_name("TYPE");
    sim.add_option("--objects", o.objectTags, "Tag whose live objects the summary lists, * for all (repeatable)")
        ->type_name("TAG");
    auto* signedOut = sim.add_flag("--signed-out", o.signedOut, "The game-service user is signed out");
    auto* ads = sim.add_option("--ads", o.ads, "Ad client behaviour: ok (the default), fail or off")->type_name("MODE");
    auto* record = sim.add_option("--record", o.recordFile, "Write the run's input to this file, for --replay")
                       ->check(kNotEmpty)
                       ->type_name("FILE");
    // A replay takes the recorded run's settings and records; none may be given beside it.
    auto* replay = sim.add_option("--replay", o.replayFile, "Run a --record file's run again, exactly")
                       ->excludes(botFlag)
                       ->excludes(idleFlag)
                       ->excludes(scriptOption)
                       ->excludes(record)
                       ->type_name("FILE");
    // --log, --inspect, --objects and --no-cache are not in the list, so they may still accompany
    // --replay. A new option that changes the course of a run belongs here, or it could contradict
    // the recording.
    for (CLI::Option* setting : {scene, seed, fps, seconds, untilScene, dataDir, signedOut, ads})
        replay->excludes(setting);
    // needs refuses --partial during the parse when --replay is not given beside it.
    sim.add_flag("--partial", o.partial, "With --replay: a recording whose run did not finish, as far as it goes")
        ->needs(replay);
    sim.add_flag("--no-cache", o.noCache,
                 "Build the navigation meshes, load the content in full and run the start-up scene checks, not reading "
                 "the cache folder");
}

void AddPlayOptions(CLI::App& play, PlayOptions& o) {
    play.add_option("--scene", o.scene, "Scene to start in (default: the first of the build's list)")
        ->type_name("NAME");
    play.add_option("--data-dir", o.dataDir, "Folder of records.db")->check(kNotEmpty)->type_name("DIR");
    play.add_option("--width", o.width, "Window width in pixels, from 1 to 16384 (default 1280)")
        ->check(NumberFrom(1, 16384, true))
        ->type_name("N");
    play.add_option("--height", o.height, "Window height in pixels, from 1 to 16384 (default 720)")
        ->check(NumberFrom(1, 16384, true))
        ->type_name("N");
    play.add_flag("--fullscreen", o.fullscreen, "Fill the screen");
    auto* screenshot = play.add_option("--screenshot", o.screenshotFile, "Save one frame to this PNG file, then quit")
                           ->type_name("FILE");
    play.add_option("--after", o.screenshotAfterSeconds,
                    "With --screenshot: seconds of game time before it, up to 86400 (default 0)")
        ->check(NumberFrom(0, 86400))
        ->needs(screenshot)
        ->type_name("S");
    play.add_flag("--bot", o.bot,
                  "Let the bot play while you watch; its records are kept in memory unless --data-dir is given");
    // Refused here, before a window or the sound opens, as sim refuses it.
    play.add_option("--record", o.recordFile, "Write the game's input and frame steps to this file, for sim --replay")
        ->check(kNotEmpty)
        ->type_name("FILE");
    play.add_flag("--verbose", o.verbose, "Every log line on the terminal too, not only warnings and errors");
    play.add_flag("--no-cache", o.noCache,
                  "Build the navigation meshes, load the content in full and run the start-up scene checks, not "
                  "reading the cache folder");
    play.add_option("--bench", o.benchSeconds,
                    "Play this many seconds, up to 86400, as fast as frames go, then print the frame times")
        ->check(NumberFrom(0, 86400))
        ->excludes(screenshot)
        ->type_name("S");
    // The check runs before the callback, so GraphicsLevelNamed is called only with one of the
    // three listed words. Without the option the callback does not run and o.graphics keeps its
    // initial value.
    play.add_option_function<std::string>(
            "--graphics", [&o](const std::string& name) { o.graphics = GraphicsLevelNamed(name); },
            "Graphics level for this run: low, medium or high (default: the stored choice)")
        ->check(CLI::IsMember({"low", "medium", "high"}))
        ->type_name("LEVEL");
}

// Where the player's files are, for --help.
std::string DataFolderHelp() {
    // The "here" part is added only when this machine's folder is known. The parentheses around
    // that choice are needed because + binds tighter than ?:.
    std::string dir = RecordStore::DefaultDataDirectory();
    return "Records live in records.db, and the game's log in " + std::string(kLogFileName) + ", in the data folder " +
           "$XDG_DATA_HOME/holdout (default ~/.local/share/holdout" + (dir.empty() ? "" : "; here " + dir) +
           "); --data-dir DIR uses DIR instead. A bot's match keeps its records in memory unless --data-dir is " +
           "given. Without a command, holdout is the game: a window, or a short headless bot match when there is " +
           "no display.";
}

// CLI11 calls a word that is neither a command nor an option's value an extra argument.
bool IsUnknownCommand(const CLI::App& app, const CLI::ParseError& e) {
    // "holdout paly" counts as an unknown command. "holdout --foo" does not, since its first
    // leftover word starts with a dash, and neither does "holdout play foo", where a command was
    // recognised. The emptiness test must come before front(), which needs at least one element.
    return dynamic_cast<const CLI::ExtrasError*>(&e) && app.get_subcommands().empty() && !app.remaining().empty() &&
           !app.remaining().front().starts_with("-");
}

// Game seconds the headless match may last at most; the bot dies long before.
constexpr double kHeadlessMatchSeconds = 1800;

// The game itself where there is no window to play it in.
void RunHeadlessMatch(const std::string& contentDir, bool verbose) {
    // Uses the same RunSim as the sim command, with the settings fixed here instead of parsed;
    // only the content folder and verbose come from the command line.
    std::cerr << "holdout: no display: the bot plays a headless Survival match instead\n";
    SimOptions demo;
    demo.contentDir = contentDir;
    demo.scene = std::string(scene_names::kArena);
    demo.input = InputMode::Bot;
    demo.seconds = kHeadlessMatchSeconds;
    // Reaching this scene is the expected end of the run; the seconds above only bound a match
    // that does not get there.
    demo.untilScene = std::string(scene_names::kResultsScene);
    demo.matchReport = true;
    demo.logInDataFolder = !verbose;
    RunSim(demo);
}

// Either variable is enough, X11's or Wayland's, and one that is set but empty counts as absent.
// Only the environment is read; no connection is tried, so opening a window can still fail after
// this returns true.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// Declares the whole command line, parses it once, then runs exactly one command. The options
// write into locals of this function, which therefore stay in scope through the parse and the
// dispatch. Help, version and most refusals end here with a status, while an unknown command
// leaves as an exception for main to report.
int Main(int argc, char** argv) {
    CLI::App app{"Holdout: a first-person wave-survival shooter"};
    app.footer(DataFolderHelp());
    // A subcommand copies its parent's formatter and fallthrough setting when it is created, so
    // both must be set before the first add_subcommand.
    app.formatter(std::make_shared<PlainHelp>());
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    app.set_version_flag("--version", "holdout " HOLDOUT_VERSION);
    // No command at all is allowed: a bare `holdout` passes the parse and is settled by the last
    // two branches of the dispatch.
    app.require_subcommand(0, 1);
    // --content may come after the command too: `holdout play --content DIR`.
    app.fallthrough();
    // This default stands unless --content or HOLDOUT_CONTENT replaces it during the parse; CLI11
    // reads the variable only when the option is not on the command line.
    std::string contentDir = DataFolder() + "/content";
    app.add_option("--content", contentDir,
                   "Content folder: scenes, templates, clips (default: $HOLDOUT_CONTENT, else the one installed with "
                   "the program)")
        ->envname("HOLDOUT_CONTENT")
        ->type_name("DIR");

    SimOptions sim;
    std::string scriptFile;
    bool bot = false, idle = false;
    CLI::App* simCommand = app.add_subcommand("sim", "Run headless at a fixed step and print a JSON summary");
    AddSimOptions(*simCommand, sim, scriptFile, bot, idle);

    PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "The game in a window");
    AddPlayOptions(*playCommand, play);
    // Writes the same field as play's own --verbose. Without a command that field reaches either
    // RunPlay or the headless match, so the flag works with and without a display.
    app.add_flag("--verbose", play.verbose, "Without a command: every log line on the terminal too");

    std::string recordsDir;
    std::vector<std::string> assignments;
    CLI::App* records = app.add_subcommand("records", "Print the stored records, after storing any given");
    records->add_option("--data-dir", recordsDir, "Folder of records.db")->check(kNotEmpty)->type_name("DIR");
    records->add_option("--set", assignments, "KEY=VALUE to store first (repeatable)")->type_name("KEY=VALUE");
    bool force = false;
    records->add_flag("--force", force, "Store --set values the game would not write, and keys it does not know");

    std::string leaderboardDir;
    CLI::App* leaderboard = app.add_subcommand("leaderboard", "Print the local leaderboards and achievements");
    for (CLI::App* command : {simCommand, playCommand, records, leaderboard}) command->group("Commands");
    leaderboard->add_option("--data-dir", leaderboardDir, "Folder of records.db")->check(kNotEmpty)->type_name("DIR");

    std::string checkedDir;
    CLI::App* checkContent = app.add_subcommand("check-content",
                                                "Check a content folder as the game reads it; list every problem");
    checkContent->add_option("DIR", checkedDir, "Content folder to check (default: the game's, or --content)")
        ->check(kNotEmpty);

    std::string describedType;
    bool describeJson = false, describeMarkdown = false;
    CLI::App* describe = app.add_subcommand(
        "describe", "Print every component type content may use, or TYPE: fields, units, ranges, defaults, operations");
    describe->add_option("TYPE", describedType, "One component type (default: all)")->check(kNotEmpty);
    auto* describeJsonFlag = describe->add_flag("--json", describeJson, "As JSON");
    describe->add_flag("--markdown", describeMarkdown, "The whole reference, as content/REFERENCE.md holds it")
        ->excludes(describeJsonFlag);

    // A refusal is one line, like every other message of the command.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        // PlainRefusal must see CLI11's text as it is, since its pattern matches the whole
        // message; Printable comes after it.
        return "holdout: " + Printable(PlainRefusal(e.what())) + " (see --help)\n";
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asked before app.exit, which would print CLI11's own wording of the refusal.
        if (IsUnknownCommand(app, e)) {
            throw CommandError(kExitBadInput, "unknown command " + Printable(app.remaining().front()) +
                                                  "; the commands are sim, play, records, leaderboard, check-content "
                                                  "and describe (see --help)");
        }
        // Help and version requests also arrive as a ParseError: app.exit prints them and returns
        // 0. CLI11 has a different code for each kind of refusal, and all of them are folded into
        // kExitBadInput.
        int code = app.exit(e);
        return code == 0 ? kExitDone : kExitBadInput;
    }

    // Placed after the parse, so help and refusals return without registering anything, and before
    // the dispatch, so every command finds the types registered.
    RegisterAllTypes();
    // contentDir has its final value only after the parse, so it is copied to both option sets
    // here, not where they are declared.
    sim.contentDir = contentDir;
    play.contentDir = contentDir;
    if (*records) {
        RunRecordsCommand(recordsDir, assignments, force);
    } else if (*leaderboard) {
        RunLeaderboardCommand(leaderboardDir);
    } else if (*checkContent) {
        // A DIR given to the command wins; otherwise the folder is the one the game itself would
        // use, --content included.
        RunCheckContentCommand(checkedDir.empty() ? contentDir : checkedDir);
    } else if (*describe) {
        // --json and --markdown exclude each other in the parse, so the order of these two tests
        // decides nothing.
        RunDescribeCommand(describedType, describeJson       ? DescribeFormat::Json
                                          : describeMarkdown ? DescribeFormat::Markdown
                                                             : DescribeFormat::Text);
    } else if (*simCommand) {
        // With none of --bot, --script and --replay, sim.input keeps its default, so --idle needs
        // no branch. At most one of the three can be given, so these assignments do not compete.
        if (bot) sim.input = InputMode::Bot;
        if (simCommand->count("--script") > 0) {
            sim.input = InputMode::Script;
            sim.scriptFile = scriptFile;
        }
        if (simCommand->count("--replay") > 0) sim.input = InputMode::Replay;
        RunSim(sim);
    } else if (*playCommand || HasDisplay()) {
        // A bare `holdout` with a display comes here too, with play's defaults and whatever
        // --content and --verbose said.
        RunPlay(play);
    } else {
        RunHeadlessMatch(contentDir, play.verbose);
    }
    // Reached after any command that returns; a failure thrown by one becomes its status in main.
    return kExitDone;
}

}  // namespace

// Turns whatever Main throws into an exit status. The CommandError handler stands first so that
// the status it carries is not replaced by the general kExitFailure.
int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const holdout::CommandError& e) {
        // An empty message means there is nothing left to say, and only the status is passed on.
        if (*e.what() != '\0') holdout::ReportError(e.what());
        return e.Status();
    } catch (const std::exception& e) {
        holdout::ReportError(e.what());
        return holdout::kExitFailure;
    }
}
