#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

// What the local game service holds, as `holdout leaderboard` prints it.
struct LeaderboardEntry {
    int64_t score = 0;
    int64_t reportedAt = 0;  // Unix time, seconds
};

struct Leaderboard {
    std::string id;
    int64_t best = 0;                       // highest score of entries
    std::vector<LeaderboardEntry> entries;  // in the order reported
};

struct AchievementProgress {
    std::string id;
    double progress = 0;  // percent, 0–100; the highest reported
};

struct GameServiceRecords {
    std::vector<Leaderboard> leaderboards;          // by id
    std::vector<AchievementProgress> achievements;  // by id
};

}  // namespace holdout
