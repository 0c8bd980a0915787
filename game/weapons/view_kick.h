#pragma once

#include "game/weapons/held_gun.h"
#include "platform/core/component.h"

namespace holdout {

// A firearm's kick, on its object: each shot turns the drawn view up by kickDegrees and a
// little to alternate sides, up to maxDegrees, and it settles back with returnSeconds. Only
// the picture moves (the camera's viewKick): the shots, and everything else the game asks of
// the camera, go by its own rotation. Put away, the weapon leaves the view still.
class ViewKick : public Component {
public:
    static constexpr const char* kTypeName = "ViewKick";

    float kickDegrees = 1.5f;     // up, per shot
    float sideDegrees = 0.4f;     // sideways, per shot, alternating
    float maxDegrees = 6;         // the most it climbs, >= 0
    float returnSeconds = 0.12f;  // time constant of the way back, > 0
    float pitch = 0;              // degrees up now
    float yaw = 0;                // degrees to the right now

    void Update() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<ViewKick>& t);

private:
    ShotWatch shots_;
    float side_ = 1;
};

}  // namespace holdout
