#pragma once

#include <string>

namespace holdout {

// `holdout leaderboard`: prints the local leaderboards and achievements as JSON. A refusal or
// failure is thrown as a CommandError.
void RunLeaderboardCommand(const std::string& dataDir);

}  // namespace holdout
