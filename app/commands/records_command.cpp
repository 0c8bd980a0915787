/*
 * Prints and sets stored records, and finds the records file for other commands too. Every
 * assignment is parsed and checked before the data folder is touched, so one bad --set stores
 * nothing. The store is then opened with a quiet log and the values are written in the order
 * given; its log lines go to stderr and the JSON to stdout. The path lookup makes the folder where
 * that is allowed and, for a run that writes, tries it out with a probe file.
 */
#include "app/commands/records_command.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/commands/errors.h"
#include "app/commands/exit_codes.h"
#include "app/commands/record_values.h"
#include "app/report/records_json.h"
#include "platform/core/log.h"
#include "platform/core/printable.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

// The cast matters: isalnum is undefined for a negative char, which a non-ASCII byte can be.
bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -12 or 0.5: an optional minus, digits, and optionally a point followed by digits.
bool IsNumber(std::string_view v, bool& hasPoint) {
    // i walks the text once and must end at its size, so trailing text is refused. For -0.5 it
    // skips the minus, counts one digit, meets the point at 2, counts one fraction digit and ends
    // at 4. A lone minus, .5 and 5. each lack digits on one side and fail.
    size_t i = !v.empty() && v[0] == '-' ? 1 : 0;
    size_t digits = 0;
    while (i < v.size() && IsDigit(v[i])) ++i, ++digits;
    hasPoint = i < v.size() && v[i] == '.';
    if (!hasPoint) return digits > 0 && i == v.size();
    size_t fraction = 0;
    for (++i; i < v.size() && IsDigit(v[i]); ++i) ++fraction;
    return digits > 0 && fraction > 0 && i == v.size();
}

// KEY=VALUE with a key of letters, digits and '_'.
std::optional<RecordAssignment> ParseAssignment(const std::string& text) {
    // The first equals sign splits the text, so A=B=1 has the value B=1, which is then refused as
    // no number.
    size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    RecordAssignment a;
    a.key = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    bool hasPoint = false;
    // IsNumber comes before from_chars, which would also take forms such as 1e5 or inf for a
    // float.
    if (!std::all_of(a.key.begin(), a.key.end(), IsKeyChar) || !IsNumber(value, hasPoint)) return std::nullopt;
    const char* first = value.data();
    const char* last = first + value.size();
    if (hasPoint) {
        a.isFloat = true;
        auto [end, ec] = std::from_chars(first, last, a.floatValue);
        if (ec != std::errc() || end != last) return std::nullopt;
    } else {
        auto [end, ec] = std::from_chars(first, last, a.intValue);
        if (ec != std::errc() || end != last) return std::nullopt;  // also out of 32-bit range
    }
    return a;
}

// A folder the run may write to: a file can be made in it.
bool CanWriteIn(const std::string& dir, std::string& reason) {
    // mkstemp writes the real name over the six X's in place, so probe must be a writable string,
    // and unlink below then removes the right file.
    std::string probe = dir + "/.holdout-write-check-XXXXXX";
    int file = mkstemp(probe.data());
    if (file < 0) {
        // Read before any other call can change errno.
        reason = std::strerror(errno);
        return false;
    }
    close(file);
    unlink(probe.c_str());
    return true;
}

}  // namespace

std::string RecordsPath(const std::string& dataDir, DataUse use, std::string& error) {
    std::string dir = dataDir.empty() ? RecordStore::DefaultDataDirectory() : dataDir;
    const std::string shown = dataDir.empty() ? "data folder " + Printable(dir) : "--data-dir " + Printable(dir);
    if (dir.empty()) {
        error = "no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir";
        return {};
    }
    // A mistyped --data-dir should not quietly grow a tree of folders.
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::path(dir).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();  // "a/b/" is the folder b
    // A bare name such as saves has an empty parent, meaning the current folder, and passes. For
    // x/y with x missing, the parent is x and the path is refused.
    std::filesystem::path parent = folder.parent_path();
    if (!dataDir.empty() && !std::filesystem::exists(dir, ignored) && !parent.empty() &&
        !std::filesystem::is_directory(parent, ignored)) {
        error = shown + ": its parent folder " + Printable(parent.string()) + " does not exist";
        return {};
    }
    if (!RecordStore::EnsureDirectory(dir, error)) {
        error = shown + ": " + error;
        return {};
    }
    std::string reason;
    // Reading skips the probe, so the records in a folder that cannot be written can still be
    // shown.
    if (use == DataUse::Write && !CanWriteIn(dir, reason)) {
        error = shown + ": cannot write there (" + reason + ")";
        return {};
    }
    return dir + "/" + std::string(RecordStore::kFileName);
}

void RunRecordsCommand(const std::string& dataDir, const std::vector<std::string>& assignments, bool force) {
    std::vector<RecordAssignment> parsed;
    for (const std::string& text : assignments) {
        std::optional<RecordAssignment> a = ParseAssignment(text);
        if (!a) {
            throw CommandError(kExitBadInput,
                               "records: --set " + Printable(text) +
                                   ": expected KEY=VALUE with an int (-12) or a float with a decimal point (0.5)");
        }
        // force lifts only the checks on key, type and range; text that does not parse has already
        // been refused.
        if (std::string wrong = CheckRecordValue(*a); !wrong.empty() && !force) {
            throw CommandError(kExitBadInput,
                               "records: --set " + Printable(text) + ": " + wrong + " (--force stores it anyway)");
        }
        // A refused assignment throws, so parsed[i] stays in step with assignments[i], which the
        // message for a failed write relies on.
        parsed.push_back(*a);
    }
    std::string error;
    std::string path = RecordsPath(dataDir, DataUse::Read, error);
    if (path.empty()) throw CommandError(kExitFailure, "records: " + error);
    // The store's lines are said here, so that a refusal stays one line.
    Log log;
    log.SetEcho(false);
    RecordStore store(log, path);
    // Builds the error and leaves the throw to the caller; the store's reason is read at the
    // moment of failure.
    auto fail = [&](const std::string& what) {
        return CommandError(kExitFailure, "records: " + what + " (" + store.NotSavedReason() + ")");
    };
    if (!parsed.empty() && !store.IsPersistent()) throw fail("nothing was stored");
    // A read-only store is not persistent but can still be listed, so only a store that is neither
    // stops the command.
    if (!store.IsPersistent() && !store.IsReadOnly()) throw fail("no records can be read");
    // Stops at the first failure without undoing earlier writes. If the second of three fails, the
    // message names the second and those after it.
    for (size_t i = 0; i < parsed.size(); ++i) {
        const RecordAssignment& a = parsed[i];
        bool saved = a.isFloat ? store.SetFloat(a.key, a.floatValue) : store.SetInt(a.key, a.intValue);
        if (!saved) {
            throw fail(i == 0 ? "nothing was stored"
                              : "--set " + assignments[i] + " and those after it were not stored");
        }
    }
    for (const LogLine& line : log.Lines()) std::cerr << "holdout: records: " << line.text << "\n";
    std::cout << RecordsJson(store).dump(2) << "\n";
}

}  // namespace holdout
