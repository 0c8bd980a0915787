#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_source.h"
#include "platform/input/script.h"

namespace holdout {

class World;

// Plays a --script: each action starts in the first frame whose unscaled time since the run
// began has reached its time, so scripts go on while the game is paused and across scene
// loads. "press" holds its button for that one frame; "hold" and "axis" last while the
// clock is below time + for, and at least their first frame. "click" and "slide" act on the
// active UI object of that name, as a tap would; if there is none, the script stops with an
// error, kept for the program to report and turn into its exit status. A frame's work is the
// actions running or starting in it, however long the script.
class ScriptSource : public InputSource {
public:
    ScriptSource(World& world, Script script);

    void Sample(InputFrame& frame) override;

    const std::optional<std::string>& Error() const { return error_; }
    bool Finished() const;  // every action has started and ended, or the script failed

private:
    // Runs a click or a slide; false when its object is missing.
    bool Perform(const ScriptAction& action);
    // Feeds a press, hold or axis into frame; false once it is over.
    bool Apply(const ScriptAction& action, bool firstFrame, double now, InputFrame& frame) const;
    std::string Where(const ScriptAction& action) const;

    World& world_;
    std::string file_;
    std::vector<ScriptAction> actions_;  // by time
    size_t next_ = 0;                    // the first action not started yet
    // Started presses, holds and axes that are not over, in the order of actions_, so that a
    // frame's work does not grow with the actions already done.
    std::vector<size_t> running_;
    std::optional<std::string> error_;
};

}  // namespace holdout
