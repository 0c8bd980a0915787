/*
 * Feeds a time-sorted list of actions into frames by the world's unscaled clock. Sample first
 * carries on the actions in running_, then starts those from next_ on whose time has come. Apply
 * writes presses, holds and axes into the frame, while Perform works buttons and sliders at once
 * through Input. running_ holds indexes into actions_, so that list must not change after
 * construction. Once error_ is set, Sample does nothing.
 */
#include "platform/input/script_source.h"

#include <sstream>

#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace holdout {

namespace {

// Headless frame times add up in floats; far below any frame's length.
constexpr double kClockTolerance = 1e-4;

}  // namespace

ScriptSource::ScriptSource(World& world, Script script)
    : world_(world), file_(std::move(script.file)), actions_(std::move(script.actions)) {}

bool ScriptSource::Finished() const { return error_ || (next_ == actions_.size() && running_.empty()); }

std::string ScriptSource::Where(const ScriptAction& action) const {
    std::ostringstream where;
    where << Printable(file_) << ": [" << action.index << "] at " << action.time << " s";
    return where.str();
}

bool ScriptSource::Perform(const ScriptAction& action) {
    if (action.kind == ScriptAction::Kind::Slide) {
        Slider* slider = FindSlider(world_, action.name);
        if (!slider) {
            error_ = Where(action) + ": no active slider named '" + Printable(action.name) + "'";
            return false;
        }
        world_.Get<Input>().SetSliderValue(*slider, action.value);
        return true;
    }
    Button* button = FindButton(world_, action.name);
    if (!button) {
        error_ = Where(action) + ": no active button named '" + Printable(action.name) + "'";
        return false;
    }
    // Unlike a missing button, a disabled one does not stop the script.
    if (!world_.Get<Input>().Click(*button)) {
        world_.GetLog().Warning(Where(action) + ": button '" + Printable(action.name) +
                                "' is disabled; the click did nothing");
    }
    return true;
}

bool ScriptSource::Apply(const ScriptAction& action, bool firstFrame, double now, InputFrame& frame) const {
    // A hold at 2 s for 3 s is over in the first frame where now reaches 5. The starting frame is
    // exempt, so a duration of 0, or one shorter than the frame, is still seen once.
    if (!firstFrame && now >= action.time + action.duration) return false;
    if (action.kind == ScriptAction::Kind::Axis) {
        frame.AddAxis(action.name, action.value);
    } else {
        frame.Hold(action.name);
    }
    // False for a press at its first frame, which keeps it out of running_.
    return action.kind != ScriptAction::Kind::Press;
}

void ScriptSource::Sample(InputFrame& frame) {
    if (error_) return;
    // The small lead lets an action at 2 s start in a frame whose clock reads 1.99995.
    double now = world_.UnscaledTime() + kClockTolerance;
    // Every running action started before any that starts now, so this keeps the file's order.
    size_t kept = 0;
    for (size_t index : running_) {
        // Compacts the list in place; kept never passes the reading position, so no unread index
        // is overwritten.
        if (Apply(actions_[index], false, now, frame)) running_[kept++] = index;
    }
    running_.resize(kept);
    for (; next_ < actions_.size() && now >= actions_[next_].time; ++next_) {
        const ScriptAction& action = actions_[next_];
        switch (action.kind) {
            case ScriptAction::Kind::Click:
            case ScriptAction::Kind::Slide:
                // Buttons and axes already written into this frame stay there when the script
                // stops here.
                if (!Perform(action)) return;
                break;
            case ScriptAction::Kind::Press:
            case ScriptAction::Kind::Hold:
            case ScriptAction::Kind::Axis:
                if (Apply(action, true, now, frame)) running_.push_back(next_);
                break;
        }
    }
}

}  // namespace holdout
