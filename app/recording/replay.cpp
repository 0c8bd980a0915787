/*
 * Plays a recording back into a run and tells where the two part ways. Load parses the file,
 * ApplyTo copies its settings into the options, and Attach fills the store and hands the input to
 * a source in the world. BeforeFrame, Step and Time then reproduce the recorded view and clock,
 * while CheckAfter and CheckEnd compare state and outcome. BeforeFrame and CheckAfter keep
 * positions that move only forward, so frames must be given in rising order.
 */
#include "app/recording/replay.h"

#include <sstream>

#include "app/game_content.h"
#include "app/recording/recording.h"
#include "app/recording/recording_reader.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/replay_source.h"
#include "platform/store/record_store.h"
#include "platform/view/camera.h"

namespace holdout {

std::unique_ptr<RunReplay> RunReplay::Load(const std::string& path, bool partial, std::string& error) {
    RecordingParseResult parsed = ReadRecordingFile(path, partial);
    if (!parsed.Ok()) {
        error = parsed.error;
        return nullptr;
    }
    return std::make_unique<RunReplay>(std::move(parsed.recording));
}

void RunReplay::ApplyTo(SimOptions& options) const {
    const RecordingHeader& header = recording_.header;
    options.scene = header.scene;
    options.seed = header.seed;
    // A windowed recording leaves the option as it was; its frame times come from Step.
    if (header.fps) options.fps = *header.fps;
    options.ads = header.ads;
    options.signedOut = !header.signedIn;
}

std::string RunReplay::CheckContent(const GameContent& content) const {
    const std::string& made = recording_.header.content;
    if (made == content.scenes->Version()) return {};
    return recording_.file + ": made with content version " + made + ", but this build's content is version " +
           content.scenes->Version();
}

void RunReplay::Attach(World& world) {
    RecordStore& store = world.Get<RecordStore>();
    for (const RecordStore::Record& r : recording_.header.records) {
        if (r.isFloat) {
            store.SetFloat(r.key, r.floatValue);
        } else {
            store.SetInt(r.key, r.intValue);
        }
    }
    // The input is moved out of the recording, so a second Attach would have none to play. The
    // world's Input takes ownership of the source, and source_ just points to it, so it must not
    // be used once that Input is gone.
    source_ = &world.Get<Input>().AddSource(std::make_unique<ReplaySource>(world, std::move(recording_.input)));
}

void RunReplay::BeforeFrame(World& world, uint64_t frame) {
    // Takes in every change due by this frame, the last one winning. With changes at frames 0 and
    // 5, frames 0 to 4 use the first and later ones the second.
    while (nextAspect_ < recording_.aspects.size() && recording_.aspects[nextAspect_].frame <= frame) {
        aspect_ = recording_.aspects[nextAspect_++].aspect;
    }
    // As the window's renderer does at the end of every frame it draws.
    if (aspect_) {
        // Set again before each frame, so that a camera made since the last one gets it too.
        // Without an aspect the cameras keep their own.
        for (Camera* camera : world.FindAll<Camera>()) camera->aspect = *aspect_;
    }
}

float RunReplay::Step(uint64_t frame) const {
    // In a windowed recording frame must be below the number of recorded frames, as the index is
    // not checked.
    return recording_.header.fps ? static_cast<float>(1.0 / *recording_.header.fps) : recording_.steps[frame];
}

double RunReplay::Time(const World& world, uint64_t frames) const {
    // The same sum as the recorder's clock: 90 frames at 60 a second give 1.5.
    return recording_.header.fps ? static_cast<double>(frames) / *recording_.header.fps : world.UnscaledTime();
}

std::optional<std::string> RunReplay::Error() const {
    // source_ is null until Attach has run.
    if (!source_ || !source_->Error()) return std::nullopt;
    return recording_.file + ": " + *source_->Error();
}

std::optional<std::string> RunReplay::CheckAfter(World& world, uint64_t frames) {
    const std::vector<Checkpoint>& checkpoints = recording_.checkpoints;
    // Waits for the exact frame count, so this has to be called after each frame: a checkpoint
    // passed over would hold up those behind it.
    if (nextCheckpoint_ >= checkpoints.size() || checkpoints[nextCheckpoint_].frames != frames) return std::nullopt;
    const Checkpoint& recorded = checkpoints[nextCheckpoint_++];
    const nlohmann::json now = RunCheckpoint(world);
    std::string differs;
    for (const char* part : kCheckpointParts) {
        // Collects the parts that differ, so that one message names them together, as in "scene,
        // objects".
        if (recorded.hashes[part] != now[part]) differs += (differs.empty() ? "" : ", ") + std::string(part);
    }
    if (differs.empty()) return std::nullopt;
    std::ostringstream second;
    second << recorded.second;
    return recording_.file + ": at " + second.str() + " s (frame " + std::to_string(frames) +
           ") the replay left the recorded run: its " + differs + " differ";
}

std::string RunReplay::CheckEnd(const nlohmann::json& outcome) const {
    // A partial recording may have no end line, and then there is nothing to compare.
    if (!recording_.end) return {};
    // The diff is a JSON Patch, a list of edits each with a path. If just the frame count differs,
    // the first path is "/frames"; the message names that first one and leaves out the rest.
    nlohmann::json differences = nlohmann::json::diff(*recording_.end, outcome);
    if (differences.empty()) return {};
    std::string path = differences.front().value("path", std::string());
    // The path names keys of the file, which may hold any character: quoted, it stays one line.
    std::string quoted =
        nlohmann::json(path.empty() ? "/" : path).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return recording_.file + ": the replay ended unlike the recorded run (" + quoted + " differs)";
}

}  // namespace holdout
