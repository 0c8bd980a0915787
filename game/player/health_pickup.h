#pragma once

#include "game/player/parachute_pickup.h"

namespace holdout {

// A parachute crate of health for the player, up to full.
class HealthPickup : public ParachutePickup {
public:
    static constexpr const char* kTypeName = "HealthPickup";

    float healt = 25;  // health given, 0-100 scale

    static void Describe(TypeBuilder<HealthPickup>& t);

protected:
    void Effect() override;
};

}  // namespace holdout
