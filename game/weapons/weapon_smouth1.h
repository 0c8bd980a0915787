#pragma once

#include "platform/core/component.h"

namespace holdout {

class World;

// Walk bob and aiming position, on the weapon holder "PlayerWeapons": the holder dips and
// shifts in a repeating cycle while the player walks forward or back, and eases to an aiming
// position while zoom is on. Axes are sampled every frame; the holder moves once per physics
// step. Disabled, it samples and moves nothing.
class WeaponSmouth1 : public Component {
public:
    static constexpr const char* kTypeName = "WeaponSmouth1";

    bool enableZoom = false;      // aiming position on
    float t = 0;                  // seconds into the bob cycle
    float _t = 0;                 // seconds of fast following left after a zoom change or a switch
    Vec3 def;                     // rest position; reset on every enable
    Vec3 defZoom;                 // aiming position; reset on every enable
    Vec3 defZoomMp5;              // aiming position with the submachine gun; reset on every enable
    Vec3 end;                     // target of the last physics step, local units
    float smooth = 0;             // follow rate chosen in the last physics step, per second
    float amount = 0.017f;        // bob size per unit of movement input, units
    float MaxAmount = 0.017f;     // limit of each bob offset component, units, >= 0
    float MaxAmountMp5 = 0.007f;  // the same limit with the submachine gun, units, >= 0
    float factorX = 0;            // current sideways bob, units
    float factorY = 0;            // current vertical bob, units
    float h = 0;                  // "Horizontal" this frame
    float v = 0;                  // "Vertical" this frame
    bool mp5 = false;             // the submachine gun is held

    // Aiming position on or off, with 0.2 s of fast following.
    void EnableZoom(bool z);

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<WeaponSmouth1>& t);
};

// The sway of the holder object named "PlayerWeapons", enabled or not; null without one.
WeaponSmouth1* HolderSway(const World& world);

}  // namespace holdout
