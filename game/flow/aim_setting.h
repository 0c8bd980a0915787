#pragma once

#include "platform/core/component.h"

namespace holdout {

// The settings' aiming switch: "AIM : TOGGLE", the default (a press of the zoom button aims,
// the next press stops), or "AIM : HOLD" (aims while the button is held; HoldToAim does it).
// Stored in "HoldToAim" as soon as it is switched and applied at once; every arena applies
// the stored choice when it loads.
class AimSetting : public Component {
public:
    static constexpr const char* kTypeName = "AimSetting";

    ObjectRef label;         // object with the switch's text label
    bool holdToAim = false;  // the choice in force

    // Applies the stored choice and shows it.
    void Start() override;
    void ToggleHoldToAim();

    static void Describe(TypeBuilder<AimSetting>& t);

private:
    void Apply(bool hold);
};

}  // namespace holdout
