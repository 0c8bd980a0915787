#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/game_service_records.h"

namespace holdout {

// The SQLite side of the game-service client: its own connection to the records database
// file and its own two tables there, leaderboard_scores and achievements.
class GameServiceDatabase {
public:
    // path: the records file, or ":memory:". Null, with error set, when it cannot be used;
    // locked then says whether it was only another connection's lock that stood in the way.
    static std::unique_ptr<GameServiceDatabase> Open(const std::string& path, std::string& error, bool& locked);
    ~GameServiceDatabase();

    // Each returns false, with error set, when SQLite fails.
    bool AddScore(std::string_view board, int64_t score, int64_t reportedAt, std::string& error);
    // Keeps the higher of the stored and the given progress: achievements never go back.
    bool RaiseProgress(std::string_view achievement, double progress, std::string& error);
    bool ReadAll(GameServiceRecords& records, std::string& error) const;

private:
    struct Connection;
    explicit GameServiceDatabase(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

}  // namespace holdout
