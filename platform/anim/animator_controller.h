#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace holdout {

using IntParameters = std::vector<std::pair<std::string, int>>;

// One state: the clip it plays and the parameter values that select it.
struct AnimatorState {
    std::string name;
    std::string clip;
    IntParameters when;  // every listed parameter must hold its value; empty: never selected
    float fade = 0;      // seconds of cross-fade when the machine enters this state, >= 0
};

// A state machine: the first state is the entry state; each animation update enters the first
// state whose condition holds, unless the machine is already in it.
struct AnimatorController {
    std::string name;
    IntParameters parameters;  // name and starting value
    std::vector<AnimatorState> states;

    // The state the parameters select, or nullptr when no condition holds.
    const AnimatorState* Select(const IntParameters& values) const;
};

}  // namespace holdout
