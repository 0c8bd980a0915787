/*
 * Turns shots of the gun on this object into a decaying tilt of the camera's drawn view. Each
 * frame Update asks the ShotWatch for a shot, adds the kick, decays both angles and overwrites the
 * camera's viewKick. OnDisable clears the angles and the view, since no later Update would bring
 * them back to rest.
 */
#include "game/weapons/view_kick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/view/camera.h"

namespace holdout {

void ViewKick::Update() {
    World& world = GetWorld();
    const float dt = world.DeltaTime();
    if (shots_.Fired(&GetObject(), GunOn(GetObject()))) {
        // The cap applies to pitch alone: 5.5 + 1.5 gives 6, not 7.
        pitch = std::min(maxDegrees, pitch + kickDegrees);
        yaw += sideDegrees * side_;
        side_ = -side_;
    }
    // Exponential decay gives the same result at any frame rate: after 0.12 s at the default about
    // 37% is left. The floor avoids dividing by zero.
    const float settle = std::exp(-dt / std::max(returnSeconds, 1e-3f));
    pitch *= settle;
    yaw *= settle;
    if (Camera* camera = MainCamera(world)) camera->viewKick = Quat::Euler(-pitch, yaw, 0);
}

void ViewKick::OnDisable() {
    pitch = yaw = 0;
    if (Camera* camera = MainCamera(GetWorld())) camera->viewKick = Quat::Identity();
}

void ViewKick::Describe(TypeBuilder<ViewKick>& t) {
    t.Field("kickDegrees", &ViewKick::kickDegrees, FieldRole::Configured, "up per shot")
        .Unit("degrees")
        .Field("sideDegrees", &ViewKick::sideDegrees, FieldRole::Configured, "sideways per shot")
        .Unit("degrees")
        .Field("maxDegrees", &ViewKick::maxDegrees)
        .AtLeast(0, "degrees")
        .Field("returnSeconds", &ViewKick::returnSeconds)
        .AtLeast(0, "s")
        .Working("pitch", &ViewKick::pitch, "degrees")
        .Working("yaw", &ViewKick::yaw, "degrees");
}

}  // namespace holdout
