#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input_changes.h"
#include "platform/input/input_source.h"

namespace holdout {

class World;

// Plays a recording's input back, frame by frame from the first frame it samples: the UI
// actions by object name, in their order, then the buttons and axes as they stood in the
// recorded frame. A recorded action always took effect, so one whose object is missing or
// disabled means the game has left the recorded run: the replay stops with an error (logged,
// and kept for the program to report; frames counted from 1 there, as in a run's summary).
// Each frame costs only its own changes.
class ReplaySource : public InputSource {
public:
    struct Entry {
        uint64_t frame = 0;  // 0 is the first frame sampled
        InputChanges changes;
    };
    // entries: by frame, at most one per frame; frames without one repeat the frame before.
    ReplaySource(World& world, std::vector<Entry> entries);

    void Sample(InputFrame& frame) override;

    const std::optional<std::string>& Error() const { return error_; }

private:
    bool Perform(const UiAction& action);
    void Apply(const InputChanges& changes);

    World& world_;
    std::vector<Entry> entries_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
    std::vector<std::string> held_;
    std::vector<std::pair<std::string, float>> axes_;  // every axis that does not read +0
    std::optional<std::string> error_;
};

}  // namespace holdout
