/*
 * Turns a list of per-frame changes back into whole frames. held_ and axes_ carry the standing
 * state from frame to frame. When the entry at next_ is for the current frame, Sample performs its
 * UI actions, then edits that state, and then writes all of it out. After a failed action Sample
 * writes nothing more, not even for the frame that failed.
 */
#include "platform/input/replay_source.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/axis_bits.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace holdout {

ReplaySource::ReplaySource(World& world, std::vector<Entry> entries) : world_(world), entries_(std::move(entries)) {}

bool ReplaySource::Perform(const UiAction& action) {
    auto fail = [&](const std::string& what) {
        // frame_ is raised only after the actions have run, so a failure in the first frame reads
        // "frame 1".
        error_ = "frame " + std::to_string(frame_ + 1) + ": " + what + "; the game has left the recorded run";
        world_.GetLog().Error("replay: " + *error_);
        return false;
    };
    Input& input = world_.Get<Input>();
    if (action.kind == UiAction::Kind::Slide) {
        Slider* slider = FindSlider(world_, action.object);
        if (!slider) return fail("no active slider named \"" + action.object + "\"");
        input.SetSliderValue(*slider, action.value);
        return true;
    }
    Button* button = FindButton(world_, action.object);
    if (!button) return fail("no active button named \"" + action.object + "\"");
    if (!input.Click(*button)) return fail("the button \"" + action.object + "\" is disabled");
    return true;
}

void ReplaySource::Apply(const InputChanges& changes) {
    // Releases go first, so a name in both lists ends up held.
    for (const std::string& button : changes.released) std::erase(held_, button);
    for (const std::string& button : changes.pressed) {
        if (std::find(held_.begin(), held_.end(), button) == held_.end()) held_.push_back(button);
    }
    for (const auto& change : changes.axes) {
        const std::string& axis = change.first;
        const float value = change.second;
        auto found = std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.first == axis; });
        if (found != axes_.end()) axes_.erase(found);
        // An axis back at its unwritten value just leaves the list.
        if (!ReadsAsUnwritten(value)) axes_.emplace_back(axis, value);
    }
}

void ReplaySource::Sample(InputFrame& frame) {
    if (error_) return;
    // Only the entry at next_ is looked at, so one out of order or with a repeated frame would
    // never match and would block all after it.
    if (next_ < entries_.size() && entries_[next_].frame == frame_) {
        const InputChanges& changes = entries_[next_++].changes;
        for (const UiAction& action : changes.ui) {
            if (!Perform(action)) return;
        }
        Apply(changes);
    }
    ++frame_;
    for (const std::string& button : held_) frame.Hold(button);
    for (const auto& [axis, value] : axes_) frame.AddAxis(axis, value);
}

}  // namespace holdout
