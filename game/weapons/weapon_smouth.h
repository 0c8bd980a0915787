#pragma once

#include "platform/core/component.h"

namespace holdout {

// Look sway: the object lags against the look input, so the weapon trails the turning view.
// The axes are sampled every frame; the object moves once per physics step.
class WeaponSmouth : public Component {
public:
    static constexpr const char* kTypeName = "WeaponSmouth";

    Vec3 def;                 // rest position, local; captured before the first frame
    float smooth = 1;         // follow rate, per second, >= 0
    float amount = 0.01f;     // offset per unit of look input, units
    float MaxAmount = 0.05f;  // limit of each offset component, units, >= 0
    float factorX = 0;        // current horizontal offset, units
    float factorY = 0;        // current vertical offset, units
    float mouseX = 0;         // "Mouse X" this frame
    float mouseY = 0;         // "Mouse Y" this frame

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<WeaponSmouth>& t);
};

}  // namespace holdout
