#pragma once

#include <string>

namespace holdout {

// `holdout leaderboard`: prints the local leaderboards and achievements as JSON.
int RunLeaderboardCommand(const std::string& dataDir);

}  // namespace holdout
