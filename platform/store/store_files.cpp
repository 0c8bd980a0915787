/*
 * Moves an unusable records database, or just its write-ahead log, out of the way by renaming, and
 * finds and creates the folder that holds the player's data. Both moves first pick one unused
 * target name, then rename the companions to it; the whole-file move renames the database itself
 * last. Nothing throws for a filesystem failure: the cause goes into the error argument and the
 * result is empty or false.
 */
#include "platform/store/store_files.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/store/record_store.h"

namespace holdout {
namespace {

constexpr int kMaxBrokenNamesPerSecond = 100;
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the link itself rather than its target, so a dangling symlink still counts as a taken
// name.
bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// The companion names count too: after only a log was moved, base is absent but base-wal exists,
// and since rename replaces an existing file, reusing base would overwrite that log.
bool IsFreeName(const std::string& base) {
    if (Exists(base)) return false;
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(base + suffix)) return false;
    }
    return true;
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
    std::error_code failure;
    std::filesystem::rename(from, to, failure);
    if (!failure) return true;
    error = "cannot rename " + from + " to " + to + ": " + failure.message();
    return false;
}

// A free name for path and its companions, or empty with the cause in error.
std::string FreeBrokenName(const std::string& path, std::string& error) {
    const std::string base = path + ".broken-" + Timestamp();
    // The first try is the bare timestamp, so numbered names run from -2 to -100.
    for (int attempt = 1; attempt <= kMaxBrokenNamesPerSecond; ++attempt) {
        std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (IsFreeName(candidate)) return candidate;
    }
    error = "every name like " + base + " is taken";
    return {};
}

// A companion that does not exist is skipped and counts as success.
bool MoveCompanions(const std::string& path, const std::string& target, std::string& error) {
    for (const char* suffix : kCompanionSuffixes) {
        if (Exists(path + suffix) && !Rename(path + suffix, target + suffix, error)) return false;
    }
    return true;
}

}  // namespace

std::string MoveAside(const std::string& path, std::string& error) {
    std::string target = FreeBrokenName(path, error);
    if (target.empty() || !MoveCompanions(path, target, error) || !Rename(path, target, error)) return {};
    return target;
}

std::string MoveLogAside(const std::string& path, std::string& error) {
    std::string target = FreeBrokenName(path, error);
    if (target.empty() || !MoveCompanions(path, target, error)) return {};
    return target + kCompanionSuffixes[0];
}

std::string RecordStore::DefaultDataDirectory() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/holdout";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the result would be /.local/share/holdout at the
    // filesystem root.
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/holdout";
    return {};
}

bool RecordStore::EnsureDirectory(const std::string& dir, std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(dir, failure);
    std::error_code ignored;
    // The folder's presence decides, not the creation error, so one that already existed or was
    // just made by another process passes.
    if (std::filesystem::is_directory(dir, ignored)) return true;
    error = "cannot create folder " + dir + (failure ? ": " + failure.message() : ": a file is in the way");
    return false;
}

}  // namespace holdout
