#pragma once

#include "platform/core/component.h"

namespace holdout {

// The settings' invert-look switch: with it on, pulling the mouse, a stick or a drag towards
// the player looks up. It is stored in "InvertLook" as soon as it is switched and applies to
// the running match at once; every arena applies the stored choice when it loads.
class InvertLookSetting : public Component {
public:
    static constexpr const char* kTypeName = "InvertLookSetting";

    ObjectRef label;  // object with the switch's text label: "INVERT LOOK : ON" or "... OFF"

    // Applies the stored choice and shows it.
    void Start() override;
    void ToggleInvertLook();

    static void Describe(TypeBuilder<InvertLookSetting>& t);

private:
    void Apply(bool inverted);
};

}  // namespace holdout
