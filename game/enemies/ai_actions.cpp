#include "game/enemies/ai_actions.h"

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace holdout {

void AIActions::Start() { GetWorld().Get<Physics>().IgnoreLayerCollision(kCrateLayer, kEnemyLayer); }

void AIActions::WaitAfterAttack() {
    if (startWaitAfterAttack) StartRoutine(StartWaitAfterAttack());
}

Routine AIActions::StartWaitAfterAttack() {
    startWaitAfterAttack = false;
    co_await Seconds{waitAfterAttack};
    startWaitAfterAttack = true;
}

void AIActions::Describe(TypeBuilder<AIActions>& t) {
    t.Field("waitAfterAttack", &AIActions::waitAfterAttack, FieldRole::Configured, "seconds")
        .Working("startWaitAfterAttack", &AIActions::startWaitAfterAttack, "no pause running")
        .Field("scores", &AIActions::scores, FieldRole::Configured, "points awarded by the remains")
        .Operation("WaitAfterAttack", &AIActions::WaitAfterAttack)
        .NamedRoutine("StartWaitAfterAttack", &AIActions::StartWaitAfterAttack);
}

}  // namespace holdout
