#include "platform/input/input.h"

#include <algorithm>

#include "platform/input/controls.h"

namespace holdout {

Input::Input(World&) {}

float Input::GetAxis(std::string_view axis) const {
    float value = current_.Axis(axis);
    return controls::IsDeltaAxis(axis) ? value : std::clamp(value, -1.0f, 1.0f);
}

void Input::BeginFrame() {
    std::swap(previous_, current_);
    current_.Clear();
    for (auto& source : sources_) source->Sample(current_);
}

}  // namespace holdout
