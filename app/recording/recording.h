#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/recording/recording_writer.h"
#include "platform/input/input_recorder.h"

namespace holdout {

class World;

// What a replay must reproduce of a run: the summary's frames, time, scene, records, labels
// and counts (not its timing, the fields asked for on the command line, or the log, which
// also holds the window's and the sound device's own lines).
nlohmann::json RunOutcome(World& world, double time);
// The run's state as a checkpoint holds it: a hash of each of kCheckpointParts, the outcome's
// scene, records, labels and counts and the live objects' names, tags and exact positions.
nlohmann::json RunCheckpoint(World& world);

// Records a run as it goes (--record): the header when started, before the first frame, a
// line after each frame, a checkpoint after the first frame at or past each whole second of
// the run's time, and how the run ended.
class RunRecorder {
public:
    // header: the run's settings; its records are read here from the world's store. Null,
    // with the reason in error, when the file cannot be written.
    static std::unique_ptr<RunRecorder> Start(World& world, RecordingHeader header, const std::string& path,
                                              std::string& error);

    // After each frame. step: its real step, in a run without a fixed rate. aspect: what the
    // window gave the cameras at the end of the frame, if anything.
    void FrameDone(std::optional<float> step = std::nullopt, std::optional<float> aspect = std::nullopt);
    void Finish(World& world, double time);

    // A write that failed (logged once); the run goes on unrecorded.
    const std::optional<std::string>& Problem() const { return writer_->Problem(); }

private:
    RunRecorder(World& world, std::optional<double> fps, std::unique_ptr<RecordingWriter> writer);
    void ReportProblem();

    World& world_;
    std::optional<double> fps_;  // the run's fixed rate; else its time is the world's
    uint64_t frames_ = 0;
    double nextCheck_ = 1;  // the whole second of the next checkpoint
    InputRecorder input_;
    std::unique_ptr<RecordingWriter> writer_;
    bool problemReported_ = false;
};

}  // namespace holdout
