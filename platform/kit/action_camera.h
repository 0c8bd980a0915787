#pragma once

#include "platform/core/component.h"

namespace holdout {

// A camera effect that may take the engine's time scale for a moment: SlowMotion slows the
// game for a while and then sets the scale back to 1. While otherTimeSystem is set another
// system owns the time scale (the pause menu): the camera starts no effect and ends a running
// one without touching the scale, so it never unpauses the game behind the menu's back. A
// scale that someone else changed during the effect is left as they set it.
class ActionCamera : public Component {
public:
    static constexpr const char* kTypeName = "ActionCamera";

    bool otherTimeSystem = false;  // another system controls the time scale
    float slowMotionScale = 0.3f;  // time scale during slow motion, 0–1
    float slowMotionSeconds = 1;   // length of slow motion, unscaled seconds, >= 0
    float _slowMotionLeft = 0;     // unscaled seconds; 0 when no effect runs
    float _slowMotionApplied = 1;  // the time scale the running effect set

    void SlowMotion();
    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<ActionCamera>& t);

private:
    void EndSlowMotion();
};

}  // namespace holdout
