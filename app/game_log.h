#pragma once

#include <string>

namespace holdout {

class Log;

inline constexpr const char* kLogFileName = "holdout.log";

// The game's log goes to holdout.log in the data folder (beside recordsPath), started afresh
// each run; the terminal gets only its warnings and errors, or every line when verbose. False,
// with the reason in error, when the file cannot be written.
bool SendLogToDataFolder(Log& log, const std::string& recordsPath, bool verbose, std::string& error);

}  // namespace holdout
