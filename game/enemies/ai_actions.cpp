/*
 * Turns off collisions between the enemy and crate layers at start and times the attack pause,
 * with one flag shared by the method that starts a pause and the routine that runs it.
 */
#include "game/enemies/ai_actions.h"

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace holdout {

void AIActions::Start() { GetWorld().Get<Physics>().IgnoreLayerCollision(kCrateLayer, kEnemyLayer); }

void AIActions::WaitAfterAttack() {
    if (startWaitAfterAttack) StartRoutine(StartWaitAfterAttack());
}

Routine AIActions::StartWaitAfterAttack() {
    // The flag drops before the wait, so a call during the pause starts no second one. With a 1 s
    // pause, a call 0.4 s in does nothing.
    startWaitAfterAttack = false;
    co_await Seconds{waitAfterAttack};
    startWaitAfterAttack = true;
}

void AIActions::Describe(TypeBuilder<AIActions>& t) {
    t.Field("waitAfterAttack", &AIActions::waitAfterAttack)
        .AtLeast(0, "s")
        .Working("startWaitAfterAttack", &AIActions::startWaitAfterAttack, "no pause running")
        .Field("scores", &AIActions::scores, FieldRole::Configured, "awarded by the remains")
        .Unit("points")
        .Operation("WaitAfterAttack", &AIActions::WaitAfterAttack)
        .NamedRoutine("StartWaitAfterAttack", &AIActions::StartWaitAfterAttack);
}

}  // namespace holdout
