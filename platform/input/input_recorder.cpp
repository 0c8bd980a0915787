/*
 * Turns what Input reports into differences between frames. Clicks and slider changes gather in
 * sampling_ while the sources run; Sampled then closes the frame, compares its buttons and axes
 * with held_ and axes_, and leaves the result in sampled_. TakeChanges has to be called after each
 * frame, since the next Sampled overwrites whatever was not taken.
 */
#include "platform/input/input_recorder.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/input/axis_bits.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace holdout {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

InputRecorder::InputRecorder(World& world) : world_(world) { world_.Get<Input>().SetObserver(this); }

// Leaves Input no pointer to a dead observer; the world must outlive the recorder for this.
InputRecorder::~InputRecorder() { world_.Get<Input>().SetObserver(nullptr); }

InputChanges InputRecorder::TakeChanges() { return std::exchange(sampled_, {}); }

void InputRecorder::WarnUnlessFirst(const Object& object, const Object* first, const char* what) {
    // A name is warned of once, buttons and sliders sharing one list, and a full list silences
    // further names.
    if (first == &object || Contains(warned_, object.name) || warned_.size() >= kMaxWarnedNames) return;
    warned_.push_back(object.name);
    world_.GetLog().Warning(std::string("recording: the ") + what + " \"" + object.name +
                            "\" is not the first active object of its name; a replay acts on that one");
}

void InputRecorder::Clicking(const Button& button) {
    const Object& object = button.GetObject();
    const Button* first = FindButton(world_, object.name);
    WarnUnlessFirst(object, first ? &first->GetObject() : nullptr, "button");
    sampling_.ui.push_back({UiAction::Kind::Click, object.name, 0});
}

void InputRecorder::SliderSet(const Slider& slider) {
    const Object& object = slider.GetObject();
    const Slider* first = FindSlider(world_, object.name);
    WarnUnlessFirst(object, first ? &first->GetObject() : nullptr, "slider");
    sampling_.ui.push_back({UiAction::Kind::Slide, object.name, slider.value});
}

void InputRecorder::Sampled(const InputFrame& frame) {
    InputChanges changes = std::exchange(sampling_, {});
    for (const std::string& button : frame.HeldButtons()) {
        if (!Contains(held_, button)) changes.pressed.push_back(button);
    }
    for (const std::string& button : held_) {
        if (!frame.Held(button)) changes.released.push_back(button);
    }
    // Replaced only after both loops, which need the last frame's buttons.
    held_ = frame.HeldButtons();

    auto before = [&](const std::string& axis) {
        auto found = std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.first == axis; });
        return found == axes_.end() ? 0.0f : found->second;
    };
    std::vector<std::pair<std::string, float>> now;
    for (const auto& [axis, value] : frame.Axes()) {
        // An axis going from 0.5 to 0 is recorded as 0 and left out of now. If the next frame
        // writes 0 again, before gives 0 too and nothing is recorded.
        if (!SameAxisValue(value, before(axis))) changes.axes.emplace_back(axis, value);
        if (!ReadsAsUnwritten(value)) now.emplace_back(axis, value);
    }
    for (const auto& previous : axes_) {
        const std::string& axis = previous.first;
        bool written = std::any_of(frame.Axes().begin(), frame.Axes().end(),
                                   [&](const auto& a) { return a.first == axis; });
        // Only an axis that no source wrote this frame gets its 0 here; one written as 0 was
        // recorded above and would otherwise appear twice.
        if (!written) changes.axes.emplace_back(axis, 0.0f);
    }
    axes_ = std::move(now);
    sampled_ = std::move(changes);
}

}  // namespace holdout
