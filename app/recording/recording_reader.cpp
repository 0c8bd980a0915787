/*
 * Parses the JSON Lines text of a recording into a Recording and stops at the first problem.
 * ParseRecording walks the lines: the first goes to ParseHeader and later ones to ParseBodyLine,
 * which chooses a parser by the line's key. The parsers return an empty string on success, or else
 * a text that begins with the place in the line, which ParseRecording puts behind the file and
 * line number. The header has to come first, because its fps and format decide which later keys
 * are legal. The running frame count dates the input, aspects and checkpoints.
 */
#include "app/recording/recording_reader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/file_bytes.h"
#include "platform/services/ad_client.h"

namespace holdout {

namespace {

using Json = nlohmann::json;

// Dumped as a JSON string, so quotes and control characters come out escaped and the message stays
// on one line; bytes that are not UTF-8 are replaced instead of throwing.
std::string Quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string NotAKey(const std::string& key, const char* of) { return "." + Quoted(key) + ": not a key of " + of; }

// Names become messages and look-ups: printable text only, so every error stays one line.
bool IsName(const Json& value) {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return false;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, so that the bytes of a UTF-8 character, 0x80 and above, pass; as a
        // signed char they would be negative and fall below 0x20.
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

// A number that rounds to a finite float. The shortest form of the largest float lies a
// little above it, so the bound is where rounding would reach infinity.
std::optional<float> FloatValue(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    // Floats next to the largest, 2^128 - 2^104, lie 2^104 apart, so half a step above it is 2^128
    // - 2^103, which a double holds exactly. A number right on that bound rounds to infinity,
    // hence the strict comparison below.
    static const double kBeyondFloat = std::numeric_limits<float>::max() + std::ldexp(1.0, 103);
    double number = value.get<double>();
    if (!(std::abs(number) < kBeyondFloat)) return std::nullopt;
    return static_cast<float>(number);
}

// --- the header ---------------------------------------------------------------------------

std::string ParseRecords(const Json& records, std::vector<RecordStore::Record>& out) {
    if (!records.is_object()) return ".records: expected an object of stored records";
    for (const auto& [key, value] : records.items()) {
        std::string where = ".records." + Quoted(key);
        if (!IsName(Json(key))) return where + ": expected a record key";
        if (value.is_number_integer()) {
            // The JSON library keeps whole numbers from 0 up as unsigned and negative ones as
            // signed, and each is tested in its own type. Read as signed, 18446744073709551615
            // would turn into -1 and seem to fit; here it is refused, as is 2147483648, while
            // -2147483648 passes.
            bool fits = value.is_number_unsigned()
                            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                            : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return where + ": expected a 32-bit int";
            out.push_back({key, false, static_cast<int>(value.get<int64_t>()), 0});
        } else if (std::optional<float> f = FloatValue(value)) {
            // The way a number is written decides the record's type: 3 is taken as an int above,
            // and 3.0 arrives here as a float.
            out.push_back({key, true, 0, *f});
        } else {
            return where + ": expected an int or a float";
        }
    }
    return {};
}

// Fills header from the first line. The order of the checks decides which message a file with
// several problems gets.
std::string ParseHeader(const Json& line, RecordingHeader& header) {
    // value() throws on anything but an object, so that is tested first. A missing key reads as
    // null, which then fails the same test as a value of the wrong type, here and for the keys
    // below.
    if (!line.is_object() || line.value("recording", Json()) != kRecordingMagic) {
        return R"(: not a holdout recording (expected {"recording": "holdout", ...}))";
    }
    const Json format = line.value("format", Json());
    // A whole number too large for int64 comes out negative and so falls to the lower bound.
    if (!format.is_number_integer() || format.get<int64_t>() < kFirstRecordingFormat ||
        format.get<int64_t>() > kRecordingFormat) {
        return ".format: expected " + std::to_string(kFirstRecordingFormat) + " to " +
               std::to_string(kRecordingFormat) + ", the recording formats this build reads";
    }
    header.format = format.get<int>();
    // Unknown keys are looked for after the format is accepted, so a file in a later format is
    // refused for its format and not for a key that this build does not know.
    for (const auto& [key, value] : line.items()) {
        static const char* const kKeys[] = {"recording", "format", "content", "scene",    "seed",
                                            "step",      "fps",    "ads",     "signedIn", "records"};
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) return NotAKey(key, "the header");
    }
    const Json content = line.value("content", Json());
    if (!IsName(content)) return ".content: expected the content version";
    header.content = content.get<std::string>();
    const Json scene = line.value("scene", Json());
    if (!IsName(scene)) return ".scene: expected a scene name";
    header.scene = scene.get<std::string>();
    const Json seed = line.value("seed", Json());
    if (!seed.is_number_unsigned()) return ".seed: expected a whole number from 0 to 18446744073709551615";
    header.seed = seed.get<uint64_t>();

    const Json step = line.value("step", Json());
    if (step == kFixedStep) {
        const Json fps = line.value("fps", Json());
        // Besides the range, this keeps fps away from zero, as the replay divides by it. The
        // negated form would refuse a NaN too.
        if (!fps.is_number() || !(fps.get<double>() >= 10 && fps.get<double>() <= 1000)) {
            return ".fps: expected frames per second from 10 to 1000";
        }
        header.fps = fps.get<double>();
    } else if (step == kWindowStep) {
        // header.fps stays empty for a windowed recording, and that is how the frame and repeat
        // parsers tell the two kinds apart.
        if (line.contains("fps")) return ".fps: not a key of a windowed recording, whose frames give their steps";
    } else {
        return R"(.step: expected "fixed" or "window")";
    }

    const Json ads = line.value("ads", Json());
    if (!ads.is_string() || !AdModeFromName(ads.get<std::string>())) return R"(.ads: expected "ok", "fail" or "off")";
    header.ads = ads.get<std::string>();
    const Json signedIn = line.value("signedIn", Json());
    if (!signedIn.is_boolean()) return ".signedIn: expected true or false";
    header.signedIn = signedIn.get<bool>();
    // Records are required even when there are none: a missing key reads as null and is refused,
    // while an empty object is accepted.
    return ParseRecords(line.value("records", Json()), header.records);
}

// --- frame lines ----------------------------------------------------------------------------

std::string ParseNames(const Json& list, const char* key, std::vector<std::string>& out) {
    if (!list.is_array()) return std::string(".") + key + ": expected a list of button names";
    for (size_t i = 0; i < list.size(); ++i) {
        if (!IsName(list[i])) return std::string(".") + key + "[" + std::to_string(i) + "]: expected a button name";
        out.push_back(list[i].get<std::string>());
    }
    return {};
}

// Appends the clicks and slides in the order of the list.
std::string ParseUi(const Json& list, std::vector<UiAction>& out) {
    if (!list.is_array()) return ".ui: expected a list of clicks and slides";
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string where = ".ui[" + std::to_string(i) + "]";
        // The exact sizes leave no room for a further key, so an entry that holds both "click" and
        // "slide" is neither kind and is refused.
        bool click = entry.is_object() && entry.size() == 1 && entry.contains("click");
        bool slide = entry.is_object() && entry.size() == 2 && entry.contains("slide") && entry.contains("value");
        if (!click && !slide) return where + R"(: expected {"click": NAME} or {"slide": NAME, "value": V})";
        UiAction action;
        action.kind = click ? UiAction::Kind::Click : UiAction::Kind::Slide;
        const Json& name = entry[click ? "click" : "slide"];
        if (!IsName(name)) return where + (click ? ".click" : ".slide") + ": expected an object name";
        action.object = name.get<std::string>();
        if (slide) {
            std::optional<float> value = FloatValue(entry["value"]);
            if (!value) return where + ".value: expected a number in float range";
            action.value = *value;
        }
        out.push_back(std::move(action));
    }
    return {};
}

std::string ParseAxes(const Json& axes, std::vector<std::pair<std::string, float>>& out) {
    if (!axes.is_object()) return ".axes: expected an object of axis values";
    for (const auto& [axis, value] : axes.items()) {
        if (!IsName(Json(axis))) return ".axes." + Quoted(axis) + ": expected an axis name";
        std::optional<float> f = FloatValue(value);
        if (!f) return ".axes." + Quoted(axis) + ": expected a number in float range";
        out.emplace_back(axis, *f);
    }
    return {};
}

// One frame's line into recording; frame is its index.
std::string ParseFrame(const Json& line, uint64_t frame, Recording& recording) {
    // Gathered over the line's keys and stored once at the end, as one frame can have clicks,
    // buttons and axes together.
    InputChanges changes;
    for (const auto& [key, value] : line.items()) {
        std::string problem;
        if (key == "dt") {
            if (recording.header.fps) return ".dt: not a key of a fixed-step recording";
            std::optional<float> step = FloatValue(value);
            if (!step || *step < 0) return ".dt: expected the frame's step in seconds, at or above 0";
            recording.steps.push_back(*step);
        } else if (key == "aspect") {
            std::optional<float> aspect = FloatValue(value);
            // FloatValue returns nothing for null as well as for a bad value, so null is told
            // apart here: it is legal and means that the window gave no aspect from this frame on.
            if (!value.is_null() && (!aspect || *aspect <= 0))
                return ".aspect: expected a width over height above 0, or null";
            recording.aspects.push_back({frame, value.is_null() ? std::nullopt : aspect});
        } else if (key == "ui") {
            problem = ParseUi(value, changes.ui);
        } else if (key == "hold") {
            problem = ParseNames(value, "hold", changes.pressed);
        } else if (key == "release") {
            problem = ParseNames(value, "release", changes.released);
        } else if (key == "axes") {
            problem = ParseAxes(value, changes.axes);
        } else {
            return NotAKey(key, "a frame line");
        }
        if (!problem.empty()) return problem;
    }
    // Catches a windowed frame without "dt". With one step per frame, steps holds frame + 1
    // entries once this line is read: after the line of frame 0 there must be 1, and a missing
    // "dt" leaves 0. The replay looks steps up by frame index, so a gap would shift the later
    // ones.
    if (!recording.header.fps && recording.steps.size() != frame + 1) {
        return ".dt: expected the frame's step in seconds (a windowed recording gives one per frame)";
    }
    // Frames without input leave no entry, so the list is sparse, with its frame indexes rising.
    if (!changes.Empty()) recording.input.push_back({frame, std::move(changes)});
    return {};
}

// Stands for a number of frames in which nothing changed. They add to the count and to nothing
// else, so a windowed recording, which needs a step for each frame, cannot use it.
std::string ParseRepeat(const Json& count, Recording& recording) {
    if (!recording.header.fps) return ".repeat: not a key of a windowed recording, whose frames give their steps";
    if (!count.is_number_unsigned() || count.get<uint64_t>() == 0)
        return ".repeat: expected a number of frames, 1 or more";
    // Compared by subtraction, as adding a huge count could wrap round. The count so far does not
    // pass the limit, so the difference is not negative: with 86399990 frames read, a repeat of 10
    // fits and one of 11 is refused.
    if (count.get<uint64_t>() > kMaxRecordedFrames - recording.frames) {
        return ".repeat: the recording would pass " + std::to_string(kMaxRecordedFrames) + " frames";
    }
    recording.frames += count.get<uint64_t>();
    return {};
}

// A checkpoint after the frames read so far.
std::string ParseCheck(const Json& check, Recording& recording) {
    if (recording.header.format < kRecordingFormat) {
        return ".check: not a line of a format " + std::to_string(recording.header.format) + " recording";
    }
    const Json second = check.is_object() ? check.value("t", Json()) : Json();
    if (!second.is_number() || !(second.get<double>() >= 0)) {
        return R"(.check: expected {"t": SECONDS, "scene": HASH, ...}, the run's state at a second)";
    }
    // The frames read so far are the checkpoint's date, so its line must stand right after the
    // frame it was taken at.
    Checkpoint checkpoint{recording.frames, second.get<double>(), Json::object()};
    for (const auto& [key, value] : check.items()) {
        if (key == "t") continue;
        if (std::find(std::begin(kCheckpointParts), std::end(kCheckpointParts), key) == std::end(kCheckpointParts)) {
            return ".check" + NotAKey(key, "a checkpoint");
        }
        // The hash stays text: it is compared with the replay's own and not decoded, so its form
        // is not checked further.
        if (!IsName(value)) return ".check." + Quoted(key) + ": expected a hash";
        checkpoint.hashes[key] = value;
    }
    // The loop above refuses unknown parts, and this one missing parts. The replay looks each part
    // up in a const object, where the key has to exist.
    for (const char* part : kCheckpointParts) {
        if (!checkpoint.hashes.contains(part)) return ".check." + Quoted(part) + ": expected a hash";
    }
    recording.checkpoints.push_back(std::move(checkpoint));
    return {};
}

std::string ParseEnd(const Json& end, Recording& recording) {
    const Json frames = end.is_object() ? end.value("frames", Json()) : Json();
    if (!frames.is_number_unsigned()) return R"(.end: expected {"frames": N, ...}, how the run ended)";
    // Guards against lines lost or added in the middle: two frame lines and a repeat of 5 must end
    // with "frames": 7.
    if (frames.get<uint64_t>() != recording.frames) {
        return ".end.frames: " + frames.dump() + ", but the file holds " + std::to_string(recording.frames) + " frames";
    }
    // Once this is set, ParseRecording refuses any further line.
    recording.end = end;
    return {};
}

// One line after the header.
std::string ParseBodyLine(const Json& line, Recording& recording) {
    if (!line.is_object()) return ": expected an object: a frame, a repeat, a checkpoint or the end";
    // The end, repeat and check lines are known by their key, which must stand alone; a line
    // without one of these keys is taken as a frame, so an empty object is a frame without
    // changes.
    if (line.contains("end")) {
        if (line.size() != 1) return R"(: expected {"end": {...}} alone)";
        return ParseEnd(line["end"], recording);
    }
    if (line.contains("repeat")) {
        if (line.size() != 1) return R"(: expected {"repeat": N} alone)";
        return ParseRepeat(line["repeat"], recording);
    }
    if (line.contains("check")) {
        if (line.size() != 1) return R"(: expected {"check": {...}} alone)";
        return ParseCheck(line["check"], recording);
    }
    if (recording.frames >= kMaxRecordedFrames) {
        return ": the recording would pass " + std::to_string(kMaxRecordedFrames) + " frames";
    }
    std::string problem = ParseFrame(line, recording.frames, recording);
    // Raised after the call, since the count before it is the new frame's index. After a problem
    // the count no longer matters, because the whole result is dropped.
    ++recording.frames;
    return problem;
}

// Builds a fresh result, so nothing parsed before the problem is handed out half read.
RecordingParseResult Refused(const std::string& file, std::string error) {
    RecordingParseResult result;
    result.recording.file = file;
    result.error = std::move(error);
    return result;
}

// Turns the library's exceptions into a problem text in the same form as the other parsers give. A
// number such as 1e999 is well formed but raises out_of_range, hence the second handler.
std::optional<Json> ParseJson(std::string_view text, std::string& problem) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        problem = ": not valid JSON at byte " + std::to_string(e.byte);
    } catch (const Json::out_of_range&) {
        problem = ": not valid JSON (a number beyond a double's range)";
    }
    return std::nullopt;
}

}  // namespace

RecordingParseResult ParseRecording(std::string_view text, std::string file, bool unfinished) {
    RecordingParseResult result;
    Recording& recording = result.recording;
    recording.file = std::move(file);
    auto fail = [&](size_t lineNumber, const std::string& problem) {
        return Refused(recording.file, recording.file + ": line " + std::to_string(lineNumber) + problem);
    };
    if (text.empty()) return Refused(recording.file, recording.file + ": empty: not a holdout recording");
    size_t lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        ++lineNumber;
        size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            // A header cut short is refused even so, as without it there is no run to rebuild.
            if (unfinished && lineNumber > 1) break;  // the line being written when the run stopped
            return fail(lineNumber, ": cut short (no end of line): the file is truncated");
        }
        std::string_view lineText = text.substr(start, newline - start);
        start = newline + 1;
        // Tested before the line is parsed, so even an empty line after the end, as a doubled
        // newline leaves, is refused.
        if (recording.end) return fail(lineNumber, ": a line after the end line");
        std::string problem;
        std::optional<Json> line = ParseJson(lineText, problem);
        if (line) problem = lineNumber == 1 ? ParseHeader(*line, recording.header) : ParseBodyLine(*line, recording);
        if (!problem.empty()) return fail(lineNumber, problem);
    }
    if (!recording.end && !unfinished) {
        return Refused(recording.file, recording.file + ": truncated after frame " + std::to_string(recording.frames) +
                                           ": no end line (the recorded run did not finish; --partial replays what "
                                           "it holds)");
    }
    return result;
}

RecordingParseResult ReadRecordingFile(const std::string& path, bool unfinished) {
    // With an error code is_regular_file reports failure by returning false and does not throw. A
    // missing path, a directory and a failed read thus all leave text empty and get the same
    // message.
    std::error_code ignored;
    std::optional<std::string> text;
    if (std::filesystem::is_regular_file(path, ignored)) text = ReadFileBytes(path);
    if (!text) return Refused(path, path + ": cannot be read");
    return ParseRecording(*text, path, unfinished);
}

}  // namespace holdout
