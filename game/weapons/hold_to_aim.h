#pragma once

#include "platform/core/component.h"

namespace holdout {

// Aiming held instead of toggled, when the settings ask for it (AimSetting): the held gun's
// own press of "ZoomButton" still starts the aim, and letting the button go ends it. A toggle
// left on from before a weapon switch is cleared at the press, so that the press aims. It sits
// on the player object, whose components run before the weapons' under it.
class HoldToAim : public Component {
public:
    static constexpr const char* kTypeName = "HoldToAim";

    void Update() override;
};

}  // namespace holdout
