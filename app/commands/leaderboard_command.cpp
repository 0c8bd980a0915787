/*
 * Opens the record store in a world made just for this, reads all leaderboards and achievements
 * through GameServiceClient, and prints them as one JSON object. The log's echo is off; its
 * warnings and errors go to stderr after the reading, apart from the JSON on stdout.
 */
#include "app/commands/leaderboard_command.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/commands/records_command.h"
#include "platform/core/world.h"
#include "platform/services/game_service_client.h"
#include "platform/store/record_store.h"

namespace holdout {

void RunLeaderboardCommand(const std::string& dataDir) {
    std::string error;
    std::string path = RecordsPath(dataDir, DataUse::Read, error);
    if (path.empty()) throw CommandError(kExitFailure, "leaderboard: " + error);
    World world;
    world.GetLog().SetEcho(false);
    RecordStore& store = world.Add(std::make_unique<RecordStore>(world.GetLog(), path));
    // A read-only store is good enough here, as nothing is to be saved; only one that is neither
    // persistent nor read-only is refused.
    if (!store.IsPersistent() && !store.IsReadOnly()) {
        throw CommandError(kExitFailure, "leaderboard: nothing can be read (" + store.NotSavedReason() + ")");
    }
    GameServiceRecords all = world.Add<GameServiceClient>().ReadAll();
    for (const LogLine& line : world.GetLog().Lines()) {
        if (line.level != LogLevel::Info) std::cerr << LevelName(line.level) << ": " << line.text << "\n";
    }

    nlohmann::json out;
    // Made an object at once, so that having no leaderboards prints {} and not null; the
    // achievements below are treated alike.
    out["leaderboards"] = nlohmann::json::object();
    for (const Leaderboard& board : all.leaderboards) {
        nlohmann::json entries = nlohmann::json::array();
        for (const LeaderboardEntry& e : board.entries) {
            entries.push_back({{"score", e.score}, {"reported_at", e.reportedAt}});
        }
        out["leaderboards"][board.id] = {{"best", board.best}, {"entries", entries}};
    }
    out["achievements"] = nlohmann::json::object();
    for (const AchievementProgress& a : all.achievements) out["achievements"][a.id] = a.progress;
    std::cout << out.dump(2) << "\n";
}

}  // namespace holdout
