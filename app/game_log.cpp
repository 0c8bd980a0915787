/*
 * Opens the log file in the folder that holds the records file, then sets how much of it the
 * terminal echoes.
 */
#include "app/game_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/printable.h"

namespace holdout {

bool SendLogToDataFolder(Log& log, const std::string& recordsPath, bool verbose, std::string& error) {
    const std::string path = (std::filesystem::path(recordsPath).parent_path() / kLogFileName).string();
    if (!log.OpenFile(path, true)) {
        error = "the log " + Printable(path) + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // Reached only once the file is open, so a failure leaves the echo level unchanged.
    log.SetEchoLevel(verbose ? LogLevel::Info : LogLevel::Warning);
    return true;
}

}  // namespace holdout
