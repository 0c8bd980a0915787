#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/input_changes.h"
#include "platform/input/replay_source.h"
#include "platform/store/record_store.h"

namespace holdout {

// The recording file (`--record`, `--replay`): JSON Lines, written as the run goes. The
// first line says what run it is (RecordingHeader), then a line per frame with what changed,
// and a last line with how the run ended. README's headless section describes the lines.

// What a replay needs to rebuild the run.
struct RecordingHeader {
    std::string content;        // the content version the run loaded (Content::Version)
    std::string scene;          // the scene it started in
    uint64_t seed = 1;
    std::optional<double> fps;  // a headless run's fixed frame rate; else each frame has its step
    std::string ads = "ok";     // the ad client's behaviour (--ads)
    bool signedIn = true;       // the game-service user
    std::vector<RecordStore::Record> records;  // the store as the run began, by key
};

// The view's width over height that the window gave the cameras before a frame; none from a
// frame on which it gave none.
struct AspectChange {
    uint64_t frame = 0;
    std::optional<float> aspect;
};

struct Recording {
    std::string file;  // as named in messages
    RecordingHeader header;
    uint64_t frames = 0;
    std::vector<float> steps;  // each frame's real step in seconds; windowed runs only
    std::vector<ReplaySource::Entry> input;  // frames with changes, in order
    std::vector<AspectChange> aspects;       // in order
    // How the run ended: frames, time, scene, records, labels, counts. Absent only when an
    // unfinished recording was read as such.
    std::optional<nlohmann::json> end;
};

// A recording, or the one line that says where it is wrong: "FILE: line 3: .dt: expected ...".
struct RecordingParseResult {
    Recording recording;
    std::string error;
    bool Ok() const { return error.empty(); }
};

// Past 24 hours at 1000 frames a second a recording is refused, so a replay always ends.
constexpr uint64_t kMaxRecordedFrames = 86'400'000;

// unfinished: accept a file that stops without its end line (a run that crashed or was
// killed), dropping a last line cut short; otherwise that file is refused as truncated.
RecordingParseResult ParseRecording(std::string_view text, std::string file, bool unfinished = false);
RecordingParseResult ReadRecordingFile(const std::string& path, bool unfinished = false);

// Writes a recording line by line; each line reaches the file when written, so a crash keeps
// every frame before it but a run of unchanged headless frames not yet closed.
class RecordingWriter {
public:
    // Null, with the reason in error, when path cannot be written.
    static std::unique_ptr<RecordingWriter> Create(const std::string& path, const RecordingHeader& header,
                                                   std::string& error);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // One frame, after it ran. step: its real step, for a run without a fixed rate. aspect:
    // what the window gave the cameras after this frame (for the next one), if anything.
    void Frame(const InputChanges& changes, std::optional<float> step, std::optional<float> aspect);
    void End(const nlohmann::json& outcome);

    // Set once a write has failed; nothing is written after it.
    const std::optional<std::string>& Problem() const { return problem_; }

private:
    RecordingWriter(std::FILE* file, std::string path);
    void Line(const nlohmann::ordered_json& line);
    void FlushRepeats();

    std::FILE* file_;
    std::string path_;
    uint64_t repeats_ = 0;  // unchanged frames not yet written
    std::optional<float> aspect_;  // as the next frame line finds it
    std::optional<float> writtenAspect_;
    std::optional<std::string> problem_;
};

}  // namespace holdout
