/*
 * Turns a live world into the values that a recording stores, and drives the writer through a run.
 * RunOutcome picks out of the run summary what a replay is compared by, and RunCheckpoint hashes
 * most of those values together with the live objects. The replay calls RunCheckpoint too, so a
 * change in what is hashed, or in what order, makes checkpoints recorded earlier differ.
 * RunRecorder opens the file through Start, passes on each frame's input changes and any
 * checkpoint that is due, and closes with the outcome.
 */
#include "app/recording/recording.h"

#include <cmath>
#include <string_view>

#include "app/report/summary.h"
#include "platform/core/fnv1a.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

nlohmann::json RunOutcome(World& world, double time) {
    nlohmann::json summary = RunSummary(world, time, 0, {});
    nlohmann::json outcome = nlohmann::json::object();
    for (const char* key : {"frames", "time", "scene", "records", "labels", "counts"}) outcome[key] = summary[key];
    return outcome;
}

nlohmann::json RunCheckpoint(World& world) {
    // Zero does for the time, which is not among the parts hashed below.
    nlohmann::json outcome = RunOutcome(world, 0);
    nlohmann::json hashes = nlohmann::json::object();
    for (const char* part : {"scene", "records", "labels", "counts"}) {
        Fnv1a hash;
        // A plain json object keeps its keys sorted, so the hash does not hang on the order they
        // were added in. Bytes that are not UTF-8 are replaced, where the default would throw.
        hash.Add(outcome[part].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        hashes[part] = hash.Hex();
    }
    Fnv1a objects;
    for (Object* o : world.AllObjects()) {
        const Vec3 p = o->Position();
        const float exact[] = {p.x, p.y, p.z};
        // Names end with a NUL, so that no two lists of objects read alike.
        objects.Add(o->name);
        objects.Add(std::string_view("", 1));
        objects.Add(o->tag);
        objects.Add(std::string_view("", 1));
        // The raw bytes of the floats go in, so a difference in the last bit shows, and so does 0
        // against -0.
        objects.Add(std::string_view(reinterpret_cast<const char*>(exact), sizeof exact));
    }
    hashes["objects"] = objects.Hex();
    return hashes;
}

std::unique_ptr<RunRecorder> RunRecorder::Start(World& world, RecordingHeader header, const std::string& path,
                                                std::string& error) {
    header.records = world.Get<RecordStore>().All();
    std::unique_ptr<RecordingWriter> writer = RecordingWriter::Create(path, header, error);
    if (!writer) return nullptr;
    return std::unique_ptr<RunRecorder>(new RunRecorder(world, header.fps, std::move(writer)));
}

RunRecorder::RunRecorder(World& world, std::optional<double> fps, std::unique_ptr<RecordingWriter> writer)
    : world_(world), fps_(fps), input_(world), writer_(std::move(writer)) {}

void RunRecorder::ReportProblem() {
    if (problemReported_ || !writer_->Problem()) return;
    problemReported_ = true;
    world_.GetLog().Error("recording: " + *writer_->Problem());
}

void RunRecorder::FrameDone(std::optional<float> step, std::optional<float> aspect) {
    // The frame's line goes before its checkpoint, since the reader dates a checkpoint by the
    // frames it has read so far.
    writer_->Frame(input_.TakeChanges(), step, aspect);
    ++frames_;
    // The run's clock, as the summary's time counts it: a headless run's frames at its rate.
    const double time = fps_ ? static_cast<double>(frames_) / *fps_ : world_.UnscaledTime();
    // At 60 frames a second, frame 60 gives time 1: the check is marked 1 and the next is due at
    // 2. A slow frame that ends at 3.4 with 1 still due writes one check, marked 1, and the next
    // is due at 4. The slack of 1e-9 lets a time that rounding left just under a whole second
    // count as that second.
    if (time >= nextCheck_ - 1e-9) {
        writer_->Check(nextCheck_, RunCheckpoint(world_));
        nextCheck_ = std::floor(time + 1e-9) + 1;
    }
    ReportProblem();
}

void RunRecorder::Finish(World& world, double time) {
    writer_->End(RunOutcome(world, time));
    ReportProblem();
}

}  // namespace holdout
