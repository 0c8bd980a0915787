#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clips.h"
#include "platform/core/log.h"

namespace holdout {

// Sound out through an SDL2_mixer device, mixed in float and limited so it never clips. The
// mixer is process-wide, so at most one output is open at a time. Each voice owns its channel
// until it is stopped, so a channel is never shared between two voices.
class MixerOutput {
public:
    // Opens SDL's default audio driver, falling back to its dummy driver when no device can be
    // opened. Null, with the reason in the log, when neither opens or another output is open.
    static std::unique_ptr<MixerOutput> Open(Log& log);
    ~MixerOutput();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    const std::string& DriverName() const { return driverName_; }

    // Starts clip on a free channel at level (0–1) and pan (-1 left to 1 right). Returns the
    // channel, or -1 when every channel is taken or the clip cannot be loaded (the voice then
    // plays silently).
    int Start(const AudioClip& clip, bool loop, float level, float pan);
    void SetLevel(int channel, float level, float pan);
    void Stop(int channel);

private:
    struct State;
    MixerOutput(std::string driverName, Log& log);

    std::string driverName_;
    Log& log_;
    std::unique_ptr<State> state_;
};

}  // namespace holdout
