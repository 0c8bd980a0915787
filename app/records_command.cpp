/*
 * Checks the record assignments given on the command line, writes them to the records file and
 * prints the resulting store as JSON. RunRecordsCommand first turns the texts into Assignments and
 * asks RecordsPath for the file only when they have all parsed, so a malformed one changes nothing
 * on disk. The assignments are then stored one at a time in the order given. Messages go to stderr
 * and the JSON to stdout, so the output can be piped.
 */
#include "app/records_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/exit_codes.h"
#include "app/records_json.h"
#include "platform/core/log.h"
#include "platform/core/printable.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

// isFloat says which of the two values counts; the other keeps its 0.
struct Assignment {
    std::string key;
    bool isFloat = false;
    int intValue = 0;
    float floatValue = 0;
};

// The cast matters because isalnum is undefined for the negative values that a plain char can take
// for bytes above 127.
bool IsKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -12 or 0.5: an optional minus, digits, and optionally a point followed by digits.
bool IsNumber(std::string_view v, bool& hasPoint) {
    size_t i = !v.empty() && v[0] == '-' ? 1 : 0;
    size_t digits = 0;
    while (i < v.size() && IsDigit(v[i])) ++i, ++digits;
    hasPoint = i < v.size() && v[i] == '.';
    if (!hasPoint) return digits > 0 && i == v.size();
    size_t fraction = 0;
    for (++i; i < v.size() && IsDigit(v[i]); ++i) ++fraction;
    // Both sides of the point need digits: "5." and ".5" are refused.
    return digits > 0 && fraction > 0 && i == v.size();
}

// KEY=VALUE with a key of letters, digits and '_'.
std::optional<Assignment> ParseAssignment(const std::string& text) {
    // The first '=' splits the text, so a=b=5 has the value b=5, which IsNumber refuses.
    size_t equals = text.find('=');
    // An empty key has to be caught here, since all_of is true for an empty range.
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    Assignment a;
    a.key = text.substr(0, equals);
    std::string value = text.substr(equals + 1);
    bool hasPoint = false;
    // IsNumber comes before from_chars, which for a float would also take inf, nan and 1e5.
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

}  // namespace

std::string RecordsPath(const std::string& dataDir, std::string& error) {
    std::string dir = dataDir.empty() ? RecordStore::DefaultDataDirectory() : dataDir;
    if (dir.empty()) {
        error = "no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir";
        return {};
    }
    if (!RecordStore::EnsureDirectory(dir, error)) return {};
    return dir + "/" + std::string(RecordStore::kFileName);
}

int RunRecordsCommand(const std::string& dataDir, const std::vector<std::string>& assignments) {
    std::vector<Assignment> parsed;
    for (const std::string& text : assignments) {
        std::optional<Assignment> a = ParseAssignment(text);
        if (!a) {
            std::cerr << "holdout records: --set " << Printable(text)
                      << ": expected KEY=VALUE with an int (-12) or a float with a decimal point (0.5)\n";
            return kExitBadInput;
        }
        parsed.push_back(*a);
    }
    std::string error;
    std::string path = RecordsPath(dataDir, error);
    if (path.empty()) {
        std::cerr << "holdout records: " << error << "\n";
        return kExitFailure;
    }
    // The store's lines are said here, so that a refusal stays one line.
    Log log;
    log.SetEcho(false);
    RecordStore store(log, path);
    auto fail = [&](const std::string& what) {
        std::cerr << "holdout records: " << what << " (" << store.NotSavedReason() << ")\n";
        return kExitFailure;
    };
    // With no assignments the command just prints, so a store that cannot save is no obstacle
    // then.
    if (!parsed.empty() && !store.IsPersistent()) return fail("nothing was stored");
    for (size_t i = 0; i < parsed.size(); ++i) {
        const Assignment& a = parsed[i];
        bool saved = a.isFloat ? store.SetFloat(a.key, a.floatValue) : store.SetInt(a.key, a.intValue);
        // Assignments before the failing one stay stored. The indexes of parsed and assignments
        // match because one bad text would have ended the command earlier.
        if (!saved) {
            return fail(i == 0 ? "nothing was stored"
                               : "--set " + assignments[i] + " and those after it were not stored");
        }
    }
    for (const LogLine& line : log.Lines()) std::cerr << "holdout records: " << line.text << "\n";
    std::cout << RecordsJson(store).dump(2) << "\n";
    return kExitDone;
}

}  // namespace holdout
