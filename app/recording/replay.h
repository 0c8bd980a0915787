#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/commands/sim_options.h"
#include "app/recording/recording_file.h"

namespace holdout {

class World;
class ReplaySource;
struct GameContent;

// A headless run driven by a recording (--replay): the recorded run's settings, its starting
// records, each frame's step, the window's view aspect, and its input through a ReplaySource.
class RunReplay {
public:
    // Null, with one line in error, for a file that cannot be read or is not a whole
    // recording (partial: one whose run did not finish is played as far as it goes).
    static std::unique_ptr<RunReplay> Load(const std::string& path, bool partial, std::string& error);
    explicit RunReplay(Recording recording) : recording_(std::move(recording)) {}

    // The recorded run's scene, seed, frame rate, ad behaviour and sign-in.
    void ApplyTo(SimOptions& options) const;
    // Empty when content is what the recording was made with; else the line that says not.
    std::string CheckContent(const GameContent& content) const;
    // Before the scene loads: the records as the run began (into a store that starts empty)
    // and the replay's input source.
    void Attach(World& world);

    uint64_t Frames() const { return recording_.frames; }
    // Before frame (0 first): the view aspect the window had given the cameras, if any.
    void BeforeFrame(World& world, uint64_t frame);
    float Step(uint64_t frame) const;
    // The summary's time after frames: fixed-rate runs count frames, windowed ones add steps.
    double Time(const World& world, uint64_t frames) const;

    // Why the replay stopped early (the game left the recorded run), as a message line.
    std::optional<std::string> Error() const;
    // After frames: where the world is not in the state the recorded run was in at the
    // checkpoint taken after as many frames, the line that says when and what differs.
    std::optional<std::string> CheckAfter(World& world, uint64_t frames);
    // Empty when outcome is how the recorded run ended (or it never did); else the line that
    // says where they part.
    std::string CheckEnd(const nlohmann::json& outcome) const;

private:
    Recording recording_;
    ReplaySource* source_ = nullptr;
    size_t nextAspect_ = 0;
    size_t nextCheckpoint_ = 0;
    std::optional<float> aspect_;
};

}  // namespace holdout
