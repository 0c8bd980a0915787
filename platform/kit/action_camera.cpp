/*
 * Runs a slow-motion effect by setting the world's time scale and counting down unscaled seconds
 * until it is set back to 1. SlowMotion starts the countdown, Update runs it, and both Update and
 * OnDisable finish through EndSlowMotion.
 */
#include "platform/kit/action_camera.h"

#include <algorithm>

#include "platform/core/world.h"

namespace holdout {

void ActionCamera::SlowMotion() {
    if (otherTimeSystem || slowMotionSeconds <= 0) return;
    _slowMotionApplied = std::clamp(slowMotionScale, 0.0f, 1.0f);
    GetWorld().SetTimeScale(_slowMotionApplied);
    // A call during a running effect restarts the full length; it does not add to it.
    _slowMotionLeft = slowMotionSeconds;
}

void ActionCamera::Update() {
    if (_slowMotionLeft <= 0) return;
    // Scaled time would stretch a 1 s effect at scale 0.3 to about 3.3 s.
    _slowMotionLeft -= GetWorld().UnscaledDeltaTime();
    if (_slowMotionLeft <= 0) EndSlowMotion();
}

// Leaving the scene in slow motion must not carry it into the next one.
void ActionCamera::OnDisable() {
    if (_slowMotionLeft > 0) EndSlowMotion();
}

void ActionCamera::EndSlowMotion() {
    // Cleared even when the scale is left alone.
    _slowMotionLeft = 0;
    if (!otherTimeSystem && GetWorld().TimeScale() == _slowMotionApplied) GetWorld().SetTimeScale(1);
}

void ActionCamera::Describe(TypeBuilder<ActionCamera>& t) {
    t.Field("otherTimeSystem", &ActionCamera::otherTimeSystem, FieldRole::Configured,
            "another system controls the time scale")
        .Field("slowMotionScale", &ActionCamera::slowMotionScale)
        .Range(0, 1, "time scale")
        .Field("slowMotionSeconds", &ActionCamera::slowMotionSeconds, FieldRole::Configured, "unscaled")
        .AtLeast(0, "s")
        .Working("_slowMotionLeft", &ActionCamera::_slowMotionLeft, "unscaled")
        .Unit("s")
        .Working("_slowMotionApplied", &ActionCamera::_slowMotionApplied)
        .Range(0, 1, "time scale")
        .Operation("SlowMotion", &ActionCamera::SlowMotion);
}

}  // namespace holdout
