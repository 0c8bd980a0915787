/*
 * Gathers the sources' input into one frame that the queries then read, and passes UI clicks and
 * slider changes on to both the widget and the observer.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace holdout {

Input::Input(World&) {}

float Input::GetAxis(std::string_view axis) const {
    // Sources add up, so a key and a stick both at 1 give 2, which reads as 1 unless it is a rate
    // axis.
    float value = current_.Axis(axis);
    const bool rate = std::find(rateAxes.begin(), rateAxes.end(), axis) != rateAxes.end();
    return rate ? value : std::clamp(value, -1.0f, 1.0f);
}

bool Input::Click(Button& button) {
    if (!button.IsActiveAndEnabled()) return false;  // it would not fire
    if (observer_) observer_->Clicking(button);
    return button.Click();
}

void Input::SetSliderValue(Slider& slider, float value) {
    slider.SetValue(value);
    if (observer_) observer_->SliderSet(slider);
}

void Input::SetSliderFraction(Slider& slider, float fraction) {
    slider.SetFraction(fraction);
    if (observer_) observer_->SliderSet(slider);
}

void Input::BeginFrame() {
    // Keeps the last frame for the pressed and released tests; the older one is emptied for reuse.
    std::swap(previous_, current_);
    current_.Clear();
    for (auto& source : sources_) source->Sample(current_);
    if (observer_) observer_->Sampled(current_);
}

}  // namespace holdout
