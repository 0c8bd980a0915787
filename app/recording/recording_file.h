#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/replay_source.h"
#include "platform/store/record_store.h"

namespace holdout {

// The recording file (`--record`, `--replay`): JSON Lines, written as the run goes. The
// first line says what run it is (RecordingHeader), then a line per frame with what changed,
// at each whole second of the run a checkpoint of its state, and a last line with how the run
// ended. README's headless section describes the lines.

// The header line's fixed words: what the file is, the format it is in, and how its frames step.
inline constexpr const char* kRecordingMagic = "holdout";
inline constexpr int kRecordingFormat = 2;
inline constexpr int kFirstRecordingFormat = 1;  // read too: a recording without checkpoints
inline constexpr const char* kFixedStep = "fixed";
inline constexpr const char* kWindowStep = "window";

// The parts of the run's state that a checkpoint holds a hash of: what the summary shows (but
// its timing and log) and where every live object is.
inline constexpr const char* kCheckpointParts[] = {"scene", "records", "labels", "counts", "objects"};

// What a replay needs to rebuild the run.
struct RecordingHeader {
    std::string content;  // the content version the run loaded (Content::Version)
    std::string scene;    // the scene it started in
    uint64_t seed = 1;
    std::optional<double> fps;                 // a headless run's fixed frame rate; else each frame has its step
    std::string ads = "ok";                    // the ad client's behaviour (--ads)
    bool signedIn = true;                      // the game-service user
    std::vector<RecordStore::Record> records;  // the store as the run began, by key
    int format = kRecordingFormat;             // as read; recordings are written in the latest
};

// The view's width over height that the window gave the cameras before a frame; none from a
// frame on which it gave none.
struct AspectChange {
    uint64_t frame = 0;
    std::optional<float> aspect;
};

// The state of the run at a whole second of its time, as a hash of each part that a replay
// compares there (RunCheckpoint: part name -> hash).
struct Checkpoint {
    uint64_t frames = 0;  // taken after this many frames
    double second = 0;    // the whole second of the run's time that it marks
    nlohmann::json hashes;
};

struct Recording {
    std::string file;  // as named in messages
    RecordingHeader header;
    uint64_t frames = 0;
    std::vector<float> steps;                // each frame's real step in seconds; windowed runs only
    std::vector<ReplaySource::Entry> input;  // frames with changes, in order
    std::vector<AspectChange> aspects;       // in order
    std::vector<Checkpoint> checkpoints;     // in order; none in a recording of format 1
    // How the run ended: frames, time, scene, records, labels, counts. Absent only when an
    // unfinished recording was read as such.
    std::optional<nlohmann::json> end;
};

// Past 24 hours at 1000 frames a second a recording is refused, so a replay always ends.
constexpr uint64_t kMaxRecordedFrames = 86'400'000;

}  // namespace holdout
