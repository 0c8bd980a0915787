/*
 * Passes the crate's effect to the first FPSController1 in the world, and does nothing when there
 * is none.
 */
#include "game/player/run_pickup.h"

#include "game/player/fps_controller1.h"
#include "platform/core/world.h"

namespace holdout {

void RunPickup::Effect() {
    if (FPSController1* movement = GetWorld().FindFirst<FPSController1>()) movement->FastRun();
}

void RunPickup::Describe(TypeBuilder<RunPickup>& t) { t.Inherit<ParachutePickup>(); }

}  // namespace holdout
