/*
 * Keeps a small text file that says the checks passed for one stamp of content version and build
 * ID. For makes the path and stamp, NotePassed writes the heading followed by the stamp, and
 * Passed accepts the file only when both match exactly.
 */
#include "app/checks/passed_checks_record.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/file_bytes.h"
#include "platform/nav/nav_mesh_key.h"

namespace holdout {
namespace {

constexpr char kHeading[] = "holdout start-up scene checks passed\n";

}  // namespace

PassedChecksRecord PassedChecksRecord::For(const std::string& folder, const std::string& contentVersion) {
    // Without a build ID, another build of the program could not be told from this one.
    if (folder.empty() || ProgramBuildId().empty()) return {};
    return {folder + "/start-up-checks.txt", contentVersion + "\n" + ProgramBuildId() + "\n"};
}

bool PassedChecksRecord::Passed(std::string& problem) const {
    problem.clear();
    std::error_code ignored;
    // A missing file is the ordinary first run, so problem stays empty.
    if (file.empty() || !std::filesystem::exists(file, ignored)) return false;
    std::optional<std::string> bytes = ReadFileBytes(file);
    if (!bytes) {
        problem = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    if (!bytes->starts_with(kHeading)) {
        problem = "not a note of passed checks";
        return false;
    }
    // sizeof counts the closing null character, so one less skips exactly the heading.
    if (bytes->substr(sizeof kHeading - 1) != stamp) {
        problem = "noted for other content or another program";
        return false;
    }
    return true;
}

std::string PassedChecksRecord::NotePassed() const {
    if (file.empty()) return {};
    return WriteFileBytes(file, kHeading + stamp);
}

}  // namespace holdout
