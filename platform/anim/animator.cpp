/*
 * Turns integer parameters into clip playback. SetInteger only stores a value and marks the
 * change; the next Advance selects a state, enters it if it is new, and then moves the player on.
 * The machine and state pointers refer into the library that the base class keeps alive.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/printable.h"
#include "platform/core/world.h"

namespace holdout {

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller, FieldRole::Configured, "name of a state machine in content/animators")
        .StateMachine()
        .Working("state", &Animator::state_, "the current state");
}

void Animator::Awake() {
    machine_ = Library().FindController(controller);
    if (!machine_) {
        GetWorld().GetLog().Warning(WarningPrefix(*this) + "no state machine named '" + Printable(controller) +
                                    "' in content/animators");
        return;
    }
    // A copy, so that components sharing a state machine each have their own values.
    parameters_ = machine_->parameters;
    // Makes the first update check the starting values, which may select a state other than the
    // entry state.
    parametersChanged_ = true;
    for (const AnimatorState& state : machine_->states) {
        if (const Clip* clip = Library().FindClip(state.clip)) player_.Bind(*clip);
    }
    if (!machine_->states.empty()) Enter(machine_->states.front(), 0);  // loaded machines always have one
}

void Animator::SetInteger(std::string_view name, int value) {
    auto found = std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == name; });
    if (found == parameters_.end()) {
        GetWorld().GetLog().Warning(WarningPrefix(*this) + "no parameter '" + Printable(name) + "' in state machine '" +
                                    Printable(controller) + "'");
        return;
    }
    // Writing the value already held must not trigger another selection.
    if (found->second == value) return;
    found->second = value;
    parametersChanged_ = true;
}

int Animator::GetInteger(std::string_view name) const {
    auto found = std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.first == name; });
    return found == parameters_.end() ? 0 : found->second;
}

void Animator::Enter(const AnimatorState& state, float fadeSeconds) {
    current_ = &state;
    state_ = state.name;
    // The library checked at loading that the clip exists; a library built in code may not have.
    const Clip* clip = Library().FindClip(state.clip);
    if (!clip) {
        // The state stays current with nothing playing, so Advance does not try to enter it again
        // while it remains selected.
        player_.Stop();
        return;
    }
    if (fadeSeconds > 0) {
        player_.FadeIn(*clip, fadeSeconds);
    } else {
        player_.Play(*clip);
    }
}

void Animator::Advance(float dt, std::vector<std::string>& passedEvents) {
    if (!machine_) return;
    // The state can change only when a parameter has.
    if (parametersChanged_) {
        // Event receivers run after Advance returns, so a parameter they set raises the flag again
        // for the next update.
        parametersChanged_ = false;
        const AnimatorState* selected = machine_->Select(parameters_);
        // When no condition holds, the current state stays; when the current one is selected
        // again, its clip is not restarted.
        if (selected && selected != current_) Enter(*selected, selected->fade);
    }
    player_.Advance(dt, passedEvents);
}

}  // namespace holdout
