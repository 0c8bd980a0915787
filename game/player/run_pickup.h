#pragma once

#include "game/player/parachute_pickup.h"

namespace holdout {

// A parachute crate that starts the player's run boost.
class RunPickup : public ParachutePickup {
public:
    static constexpr const char* kTypeName = "RunPickup";

    static void Describe(TypeBuilder<RunPickup>& t);

protected:
    void Effect() override;
};

}  // namespace holdout
