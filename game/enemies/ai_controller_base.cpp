#include "game/enemies/ai_controller_base.h"

namespace holdout {

void AICControllerBase::SetTarget(Object*) {}

void AICControllerBase::AAttack() {}

void AICControllerBase::ADamage() {}

// The strike is an operation, not a message receiver: animation events reach it only through
// the relay on the object carrying the state machine, so an event is one strike even when
// that object is the controller's own.
void AICControllerBase::Describe(TypeBuilder<AICControllerBase>& t) {
    t.Field("onDie", &AICControllerBase::onDie)
        .Field("onHit", &AICControllerBase::onHit)
        .Operation("AAttack", &AICControllerBase::AAttack)
        .Operation("ADamage", &AICControllerBase::ADamage);
}

}  // namespace holdout
