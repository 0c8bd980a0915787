#include "app/recording/recording.h"

#include "app/report/summary.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

nlohmann::json RunOutcome(World& world, double time) {
    nlohmann::json summary = RunSummary(world, time, 0, {});
    nlohmann::json outcome = nlohmann::json::object();
    for (const char* key : {"frames", "time", "scene", "records", "labels", "counts"}) outcome[key] = summary[key];
    return outcome;
}

std::unique_ptr<RunRecorder> RunRecorder::Start(World& world, RecordingHeader header, const std::string& path,
                                                std::string& error) {
    header.records = world.Get<RecordStore>().All();
    std::unique_ptr<RecordingWriter> writer = RecordingWriter::Create(path, header, error);
    if (!writer) return nullptr;
    return std::unique_ptr<RunRecorder>(new RunRecorder(world, std::move(writer)));
}

RunRecorder::RunRecorder(World& world, std::unique_ptr<RecordingWriter> writer)
    : world_(world), input_(world), writer_(std::move(writer)) {}

void RunRecorder::ReportProblem() {
    if (problemReported_ || !writer_->Problem()) return;
    problemReported_ = true;
    world_.GetLog().Error("recording: " + *writer_->Problem());
}

void RunRecorder::FrameDone(std::optional<float> step, std::optional<float> aspect) {
    writer_->Frame(input_.TakeChanges(), step, aspect);
    ReportProblem();
}

void RunRecorder::Finish(World& world, double time) {
    writer_->End(RunOutcome(world, time));
    ReportProblem();
}

}  // namespace holdout
