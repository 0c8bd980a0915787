/*
 * Gathers one frame's buttons and axes in two short unsorted lists, each searched from the front
 * by name.
 */
#include "platform/input/input_source.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void InputFrame::Hold(std::string_view button) {
    if (Held(button) || held_.size() >= kMaxNames) return;
    held_.emplace_back(button);
}

void InputFrame::AddAxis(std::string_view axis, float value) {
    // One NaN or infinity would spoil the sum for the rest of the frame, whatever finite values
    // followed.
    if (!std::isfinite(value)) return;
    auto found = std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.first == axis; });
    if (found != axes_.end()) {
        // An axis already listed still adds up when the list is full; only new names are dropped.
        found->second += value;
    } else if (axes_.size() < kMaxNames) {
        axes_.emplace_back(std::string(axis), value);
    }
}

bool InputFrame::Held(std::string_view button) const {
    return std::find(held_.begin(), held_.end(), button) != held_.end();
}

float InputFrame::Axis(std::string_view axis) const {
    auto found = std::find_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.first == axis; });
    return found == axes_.end() ? 0 : found->second;
}

void InputFrame::Clear() {
    held_.clear();
    axes_.clear();
}

}  // namespace holdout
