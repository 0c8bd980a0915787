/*
 * Matches parameter values against each state's conditions in list order, so when several states
 * match, the earliest wins.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

namespace holdout {
namespace {

bool Holds(const IntParameters& condition, const IntParameters& values) {
    return std::all_of(condition.begin(), condition.end(), [&](const auto& required) {
        return std::any_of(values.begin(), values.end(), [&](const auto& value) { return value == required; });
    });
}

}  // namespace

const AnimatorState* AnimatorController::Select(const IntParameters& values) const {
    for (const AnimatorState& state : states) {
        // Holds is true for an empty condition, so without the first test such a state would hide
        // those after it.
        if (!state.when.empty() && Holds(state.when, values)) return &state;
    }
    return nullptr;
}

}  // namespace holdout
