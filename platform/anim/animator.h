#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animated_component.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/clip_player.h"

namespace holdout {

// The state machine: plays the clip of the state its integer parameters select. Parameters are
// read once per animation update, so a value written and written back within one frame
// changes nothing. The current state's clip events are raised as named messages on this
// object, reaching every component of it that has a receiver of that name.
class Animator : public AnimatedComponent {
public:
    static constexpr const char* kTypeName = "Animator";

    std::string controller;  // name of a state machine in the library

    // Starts in the controller's entry state.
    void Awake() override;

    // A parameter the controller does not declare is a warning and changes nothing.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;         // 0 for an undeclared parameter
    const std::string& State() const { return state_; }  // empty without a controller

    static void Describe(TypeBuilder<Animator>& t);

protected:
    void Advance(float dt, std::vector<std::string>& passedEvents) override;

private:
    void Enter(const AnimatorState& state, float fadeSeconds);

    const AnimatorController* machine_ = nullptr;
    const AnimatorState* current_ = nullptr;
    IntParameters parameters_;
    bool parametersChanged_ = false;  // since the last animation update
    std::string state_;               // the current state's name, for tools
    ClipPlayer player_{*this};
};

}  // namespace holdout
