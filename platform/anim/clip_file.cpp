/*
 * Turns clip and state-machine JSON into Clip and AnimatorController values, gathering problems as
 * text lines instead of stopping at the first. Each load function parses the whole file, then
 * walks the tree through a FileReader, which checks types and ranges and appends a line with the
 * JSON path to the caller's list. A clip's length and a controller's parameters are read first,
 * because key times, event times and state conditions are checked against them. Reading goes on
 * after many problems, so one load can report several, and what it returns may then be partial.
 */
#include "platform/anim/clip_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/printable.h"
#include "platform/core/type_description.h"
#include "platform/data/content_error.h"
#include "platform/data/json_file.h"

namespace holdout {
namespace {

using Json = nlohmann::json;

// An empty path stands for the root, so no leading dot appears: Join("", "length") gives "length"
// and Join("keys[2]", "time") gives "keys[2].time". Only the key goes through Printable; the path
// is expected to be built by earlier calls.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? Printable(key) : path + "." + Printable(key);
}
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// A number that fits a float.
bool IsFloat(const Json& value) {
    // Compared as a double, before any narrowing: 1e39 is a valid JSON number but lies above the
    // largest float, about 3.4e38, so it is refused here instead of being converted.
    return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

bool IsInt(const Json& value) {
    // Unsigned values are tested on their own first, since reading a huge one as int64_t would
    // wrap: 18446744073709551615 would become -1 and pass the range test below.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t{INT32_MAX};
    return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
}

// Reads values out of one file's JSON, noting each problem with its JSON path.
class FileReader {
public:
    // Holds a reference to the caller's list, so lines from several files can gather in one place;
    // the list must outlive the reader.
    FileReader(std::string label, std::vector<std::string>& problems) : label_(std::move(label)), problems_(problems) {}

    // With an empty path the line speaks of the file as a whole, such as "clips/Fire.json:
    // expected an object".
    void Problem(const std::string& path, const std::string& what) {
        std::string file = Printable(label_);
        problems_.push_back(path.empty() ? file + ": " + what : file + ": " + path + ": " + what);
    }

    // False (with the problem noted) when the file cannot be read or is not JSON.
    bool Read(const std::filesystem::path& path, Json& out) {
        try {
            out = data::ReadJsonFile(path, label_);
            return true;
        } catch (const data::ContentError& e) {
            // Added without going through Problem, as ReadJsonFile was already given the label.
            // Only ContentError is caught; other exceptions pass on to the caller.
            problems_.push_back(e.message);
            return false;
        }
    }

    // False only when the value is not an object, as its fields then cannot be looked up. An
    // unknown field is noted but still gives true, so the caller goes on to check the known fields
    // in the same run.
    bool ExpectObject(const Json& value, const std::string& path, std::initializer_list<const char*> allowed) {
        if (!value.is_object()) {
            Problem(path, "expected an object");
            return false;
        }
        for (const auto& item : value.items()) {
            const std::string& key = item.key();  // a structured binding cannot be captured before clang 16
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
                std::string names;
                for (const char* a : allowed) names += std::string(names.empty() ? "" : ", ") + a;
                Problem(Join(path, key), "unknown field (expected one of " + names + ")");
            }
        }
        return true;
    }

    // Each returns false when the field is absent or wrong; a wrong or (if required) absent
    // field is noted.
    bool Number(const Json& object, const std::string& path, const char* key, bool required, float& out) {
        // Here and in the readers below, `out` is written only on success, so an absent optional
        // field leaves the default the caller's variable already had.
        const Json* value = Field(object, path, key, required, FieldKind::Float);
        if (!value) return false;
        if (!IsFloat(*value)) return Wrong(Join(path, key), FieldKind::Float);
        out = value->get<float>();
        return true;
    }
    // Takes the value itself, not an object and a key, because its callers walk objects whose keys
    // are parameter names and already hold each value.
    bool Integer(const Json& value, const std::string& path, int& out) {
        if (!IsInt(value)) return Wrong(path, FieldKind::Int);
        out = value.get<int>();
        return true;
    }
    bool Bool(const Json& object, const std::string& path, const char* key, bool& out) {
        const Json* value = Field(object, path, key, false, FieldKind::Bool);
        if (!value) return false;
        if (!value->is_boolean()) return Wrong(Join(path, key), FieldKind::Bool);
        out = value->get<bool>();
        return true;
    }
    bool Text(const Json& object, const std::string& path, const char* key, std::string& out) {
        const Json* value = Field(object, path, key, true, FieldKind::String);
        if (!value) return false;
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            Problem(Join(path, key), "expected a non-empty string");
            return false;
        }
        out = value->get<std::string>();
        return true;
    }
    bool Vector(const Json& object, const std::string& path, const char* key, FieldKind kind, Vec3& out) {
        const Json* value = Field(object, path, key, false, kind);
        if (!value) return false;
        // The order matters: size and elements are looked at only once the value is known to be an
        // array. `kind` changes only the wording of the problem, as a rotation is also written as
        // three numbers.
        bool ok = value->is_array() && value->size() == 3 && std::all_of(value->begin(), value->end(), IsFloat);
        if (!ok) return Wrong(Join(path, key), kind);
        out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
        return true;
    }
    // The list, or null when absent or (noted) not a list.
    const Json* List(const Json& object, const std::string& path, const char* key) {
        // An absent list is no problem and is passed over silently. The pointer returned leads
        // into the parsed tree, so it is valid only while the caller's root lives unchanged.
        auto found = object.find(key);
        if (found == object.end()) return nullptr;
        if (!found->is_array()) {
            Problem(Join(path, key), "expected a list");
            return nullptr;
        }
        return &*found;
    }

private:
    // Only the key's presence counts here. A field set to null is found, so it reaches the
    // caller's type check and is reported as the wrong type, not as missing.
    const Json* Field(const Json& object, const std::string& path, const char* key, bool required, FieldKind kind) {
        auto found = object.find(key);
        if (found != object.end()) return &*found;
        if (required) Problem(Join(path, key), std::string("missing, expected ") + FieldKindName(kind));
        return nullptr;
    }
    // Returns false so that a reader can note the problem and fail in one statement.
    bool Wrong(const std::string& path, FieldKind kind) {
        Problem(path, std::string("expected ") + FieldKindName(kind));
        return false;
    }

    std::string label_;
    std::vector<std::string>& problems_;
};

// "." or names separated by '/', without empty, "." or ".." segments.
bool IsPartPath(const std::string& path) {
    // The object itself is allowed only as the whole path; the loop below refuses "." as a
    // segment. "Arm/Hand" is checked as "Arm", then "Hand"; "Arm/" leaves an empty last segment
    // and fails, as does an empty path.
    if (path == ".") return true;
    size_t start = 0;
    for (;;) {
        size_t end = path.find('/', start);
        std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// Both ends count as inside, so a key or event may sit exactly at the length. The stream prints
// 1.5 where std::to_string would print 1.500000.
bool InClip(FileReader& reader, const std::string& path, float time, float length) {
    if (time >= 0 && time <= length) return true;
    std::ostringstream seconds;
    seconds << length;
    reader.Problem(path, "expected a time from 0 to the length, " + seconds.str() + " s");
    return false;
}

// Regroups the file's keys, each of which may set several channels of one part, into one track per
// part and channel. Needs clip.length to be set already, as each time is checked against it.
void ReadKeys(FileReader& reader, const Json& keys, Clip& clip) {
    struct Key {
        float time;
        Vec3 value;
    };
    static constexpr std::pair<const char*, PoseChannel> kChannels[] = {
        {"position", PoseChannel::Position}, {"rotation", PoseChannel::Rotation}, {"scale", PoseChannel::Scale}};
    // An entry appears only when a good key is pushed, so no track comes out empty. The map's
    // order, by path and then channel, also fixes the order of the tracks, whatever the order in
    // the file.
    std::map<std::pair<std::string, PoseChannel>, std::vector<Key>> byTrack;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string at = Index("keys", i);
        const Json& key = keys[i];
        if (!reader.ExpectObject(key, at, {"path", "time", "position", "rotation", "scale"})) continue;
        std::string part;
        float time = 0;
        bool ok = reader.Text(key, at, "path", part);
        if (ok && !IsPartPath(part)) {
            reader.Problem(Join(at, "path"), "expected \".\" or a child path such as \"Arm/Hand\"");
            ok = false;
        }
        // The range is checked only for a time that was read, so a missing time gives one problem
        // and not two.
        if (!reader.Number(key, at, "time", true, time) || !InClip(reader, Join(at, "time"), time, clip.length))
            ok = false;
        bool anyChannel = false;
        for (auto [channelName, channel] : kChannels) {
            Vec3 value;
            FieldKind kind = channel == PoseChannel::Rotation ? FieldKind::Quat : FieldKind::Vec3;
            // Set by presence, not by success: a malformed position is reported once, without a
            // second line saying that the key has no channel.
            if (key.contains(channelName)) anyChannel = true;
            // Vector runs before `ok` is tested, so the channel values of a key with a bad path or
            // time are still checked, though not kept.
            if (reader.Vector(key, at, channelName, kind, value) && ok)
                byTrack[{part, channel}].push_back({time, value});
        }
        if (!anyChannel) reader.Problem(at, "expected at least one of position, rotation, scale");
    }
    for (auto& [id, trackKeys] : byTrack) {
        // Sampling expects times in order, while the file may list keys in any order. Being
        // stable, the sort keeps keys of equal time in file order: times 0.5, 0, 0.5 become 0,
        // then the two at 0.5 as written.
        std::stable_sort(trackKeys.begin(), trackKeys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        ClipTrack track;
        track.path = id.first;
        track.channel = id.second;
        for (const Key& k : trackKeys) {
            track.times.push_back(k.time);
            if (track.channel == PoseChannel::Rotation) {
                // The file gives rotations as three Euler components; they become quaternions
                // here, once, so that playback can slerp between them. The index of each value
                // matches its index in `times`.
                track.rotations.push_back(Quat::Euler(k.value));
            } else {
                track.vectors.push_back(k.value);
            }
        }
        clip.tracks.push_back(std::move(track));
    }
}

// Events keep the order of the file and are not sorted by time, so code that uses them must not
// count on time order.
void ReadEvents(FileReader& reader, const Json& events, Clip& clip) {
    for (size_t i = 0; i < events.size(); ++i) {
        std::string at = Index("events", i);
        if (!reader.ExpectObject(events[i], at, {"name", "time"})) continue;
        ClipEvent event;
        // Both fields are read before either result is tested, so an event with a bad name and a
        // bad time gets both problems noted.
        bool named = reader.Text(events[i], at, "name", event.name);
        bool timed = reader.Number(events[i], at, "time", true, event.time) &&
                     InClip(reader, Join(at, "time"), event.time, clip.length);
        if (named && timed) clip.events.push_back(std::move(event));
    }
}

}  // namespace

// The name comes from the caller, not from the JSON, and is set before anything can fail, so even
// a clip that could not be read carries it.
Clip LoadClipFile(const std::filesystem::path& path, const std::string& name, const std::string& display,
                  std::vector<std::string>& problems) {
    Clip clip;
    clip.name = name;
    FileReader reader(display, problems);
    Json root;
    if (!reader.Read(path, root) || !reader.ExpectObject(root, "", {"length", "loop", "keys", "events"})) return clip;
    // Stops at a length of 0 or less, as no useful range would be left to check times against.
    // Playback also divides by the length when a clip loops.
    if (reader.Number(root, "", "length", true, clip.length) && clip.length <= 0) {
        reader.Problem("length", "expected a number above 0 (seconds)");
        return clip;
    }
    reader.Bool(root, "", "loop", clip.loop);
    if (const Json* keys = reader.List(root, "", "keys")) ReadKeys(reader, *keys, clip);
    if (const Json* events = reader.List(root, "", "events")) ReadEvents(reader, *events, clip);
    return clip;
}

// Parameters are read before states, because a state's `when` may name only declared parameters.
// The clips must be known to clipExists before this is called.
AnimatorController LoadAnimatorFile(const std::filesystem::path& path, const std::string& name,
                                    const std::string& display,
                                    const std::function<bool(const std::string&)>& clipExists,
                                    std::vector<std::string>& problems) {
    AnimatorController controller;
    controller.name = name;
    FileReader reader(display, problems);
    Json root;
    if (!reader.Read(path, root) || !reader.ExpectObject(root, "", {"parameters", "states"})) return controller;
    if (auto parameters = root.find("parameters"); parameters != root.end()) {
        if (!parameters->is_object()) {
            reader.Problem("parameters", "expected an object of parameter names and integer starting values");
        } else {
            for (const auto& [parameter, value] : parameters->items()) {
                int start = 0;
                // A parameter whose value is not an integer is noted and left undeclared, so a
                // state that tests it gets a problem as well.
                if (reader.Integer(value, Join("parameters", parameter), start))
                    controller.parameters.emplace_back(parameter, start);
            }
        }
    }
    auto declared = [&](const std::string& parameter) {
        return std::any_of(controller.parameters.begin(), controller.parameters.end(),
                           [&](const auto& p) { return p.first == parameter; });
    };
    auto states = root.find("states");
    // A missing, mistyped and empty list are treated alike: a controller needs at least one state.
    if (states == root.end() || !states->is_array() || states->empty()) {
        reader.Problem("states", "expected a non-empty list of states");
        return controller;
    }
    for (size_t i = 0; i < states->size(); ++i) {
        std::string at = Index("states", i);
        const Json& entry = (*states)[i];
        if (!reader.ExpectObject(entry, at, {"name", "clip", "when", "fade"})) continue;
        AnimatorState state;
        if (reader.Text(entry, at, "name", state.name)) {
            for (const AnimatorState& earlier : controller.states) {
                if (earlier.name == state.name) {
                    reader.Problem(Join(at, "name"), "a state named '" + Printable(state.name) + "' comes earlier");
                }
            }
        }
        // The library is asked only about a name that was read, so a missing clip field is not
        // also reported as an unknown clip.
        if (reader.Text(entry, at, "clip", state.clip) && !clipExists(state.clip)) {
            reader.Problem(Join(at, "clip"), "no clip named '" + Printable(state.clip) + "' in clips/");
        }
        if (auto when = entry.find("when"); when != entry.end()) {
            if (!when->is_object()) {
                reader.Problem(Join(at, "when"), "expected an object of parameter names and integer values");
            } else {
                for (const auto& [parameter, value] : when->items()) {
                    std::string where = Join(Join(at, "when"), parameter);
                    int required = 0;
                    // Declaration is checked before the value, so a condition on an undeclared
                    // parameter yields a single problem even if its value is wrong too.
                    if (!declared(parameter)) {
                        reader.Problem(where, "no parameter '" + Printable(parameter) + "' is declared in parameters");
                    } else if (reader.Integer(value, where, required)) {
                        state.when.emplace_back(parameter, required);
                    }
                }
            }
        }
        // Fade is optional; when absent, the state keeps its default and the range is not tested.
        if (reader.Number(entry, at, "fade", false, state.fade) && state.fade < 0) {
            reader.Problem(Join(at, "fade"), "expected a number of seconds, 0 or more");
        }
        // Added even when some of its fields had problems, so a later state that repeats its name
        // is still caught.
        controller.states.push_back(std::move(state));
    }
    return controller;
}

}  // namespace holdout
