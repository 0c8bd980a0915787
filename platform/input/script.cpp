/*
 * Reads a JSON list of timed actions into a Script sorted by time, or gives one message about the
 * first problem found. ReadScriptFile fetches the text for ParseScript, which passes each entry to
 * ParseAction and puts the file name and the entry's position in front of any complaint that comes
 * back. The table kActionKeys decides which keys an entry must have, and other keys are refused.
 * On failure the action list is empty, so a caller never gets half a script.
 */
#include "platform/input/script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/file_bytes.h"
#include "platform/core/printable.h"

namespace holdout {

namespace {

using Json = nlohmann::json;

// One kind of action: the JSON key that selects it and holds the target's name, and whether
// "value" and "for" are required. Those not required are not allowed either.
struct ActionKey {
    const char* key;
    ScriptAction::Kind kind;
    bool hasValue;
    bool hasDuration;
};
constexpr std::array<ActionKey, 5> kActionKeys{{
    {"click", ScriptAction::Kind::Click, false, false},
    {"press", ScriptAction::Kind::Press, false, false},
    {"hold", ScriptAction::Kind::Hold, false, true},
    {"axis", ScriptAction::Kind::Axis, true, true},
    {"slide", ScriptAction::Kind::Slide, true, false},
}};
// Repeats the keys of kActionKeys for messages; a new row there needs its name here too.
constexpr const char* kActionKeyList = "\"click\", \"press\", \"hold\", \"axis\" or \"slide\"";

// Gives nothing for a missing key, a value of another type or a non-finite number, so callers have
// one message for all three.
std::optional<double> Number(const Json& entry, const char* key) {
    auto found = entry.find(key);
    if (found == entry.end() || !found->is_number()) return std::nullopt;
    double value = found->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Fills action from entry, or says what is wrong, from the entry's path on.
std::string ParseAction(const Json& entry, ScriptAction& action) {
    if (!entry.is_object()) return ": expected an object";
    const ActionKey* kind = nullptr;
    for (const ActionKey& k : kActionKeys) {
        // The search goes on after a match, so that an entry with both "click" and "press" is
        // refused instead of taken as the first.
        if (!entry.contains(k.key)) continue;
        if (kind) return std::string(": expected only one of ") + kActionKeyList;
        kind = &k;
    }
    if (!kind) return std::string(": expected one of ") + kActionKeyList;
    action.kind = kind->kind;

    for (const auto& [key, value] : entry.items()) {
        // A "for" in a "press" is reported here, not silently dropped.
        bool known = key == "t" || key == kind->key || (key == "value" && kind->hasValue) ||
                     (key == "for" && kind->hasDuration);
        if (!known) return "." + Printable(key) + ": not a key of a \"" + kind->key + "\" action";
    }

    std::optional<double> time = Number(entry, "t");
    if (!time) return ".t: expected a number";
    if (*time < 0) return ".t: expected seconds at or above 0";
    action.time = *time;

    // On a const object operator[] requires the key to exist, which the search above has
    // established.
    const Json& name = entry[kind->key];
    if (!name.is_string() || name.get<std::string>().empty()) return std::string(".") + kind->key + ": expected a name";
    action.name = name.get<std::string>();

    if (kind->hasValue) {
        std::optional<double> value = Number(entry, "value");
        if (!value) return ".value: expected a number";
        // Checked before the cast, because converting a double that float cannot hold, such as
        // 1e39, is undefined.
        if (std::abs(*value) > std::numeric_limits<float>::max()) return ".value: expected a number in float range";
        action.value = static_cast<float>(*value);
    }
    if (kind->hasDuration) {
        std::optional<double> duration = Number(entry, "for");
        if (!duration) return ".for: expected a number";
        if (*duration < 0) return ".for: expected seconds at or above 0";
        action.duration = *duration;
    }
    return {};
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text, std::string file) {
    ScriptParseResult result;
    result.script.file = std::move(file);
    // Only messages use the printable form; script.file keeps the name as given.
    const std::string prefix = Printable(result.script.file);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        result.error = prefix + ": not valid JSON at byte " + std::to_string(e.byte);
        return result;
    } catch (const Json::out_of_range&) {
        // The parser reports a number such as 1e999 this way, not as a parse_error.
        result.error = prefix + ": not valid JSON (a number beyond a double's range)";
        return result;
    }
    if (!root.is_array()) {
        result.error = prefix + ": expected a list of actions";
        return result;
    }
    for (size_t i = 0; i < root.size(); ++i) {
        ScriptAction action;
        // Set before the sort, so that later messages still point at the place in the file.
        action.index = i;
        std::string problem = ParseAction(root[i], action);
        if (!problem.empty()) {
            result.error = prefix + ": [" + std::to_string(i) + "]" + problem;
            result.script.actions.clear();
            return result;
        }
        result.script.actions.push_back(std::move(action));
    }
    // Entries with times 2, 1, 1 at positions 0, 1, 2 are played in the order 1, 2, 0; a plain
    // sort could swap the two equal ones.
    std::stable_sort(result.script.actions.begin(), result.script.actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.time < b.time; });
    return result;
}

ScriptParseResult ReadScriptFile(const std::string& path) {
    std::error_code ignored;
    std::optional<std::string> text;
    // With an error_code the test gives false for a missing path instead of throwing; a directory
    // fails it too.
    if (std::filesystem::is_regular_file(path, ignored)) text = ReadFileBytes(path);
    if (!text) {
        ScriptParseResult result;
        result.script.file = path;
        result.error = Printable(path) + ": cannot be read";
        return result;
    }
    return ParseScript(*text, path);
}

}  // namespace holdout
