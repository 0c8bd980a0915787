#pragma once

#include "platform/core/component.h"
#include "platform/core/event_list.h"

namespace holdout {

// The base of enemy controllers: what animation events and other objects call without knowing
// the concrete controller. The base versions do nothing.
class AICControllerBase : public Component {
public:
    static constexpr const char* kTypeName = "AICControllerBase";

    EventList onDie;  // fired once, when the enemy starts dying
    EventList onHit;  // fired on every damaging hit that leaves the enemy alive

    virtual void SetTarget(Object* a);
    virtual void AAttack();  // the strike moment of the attack animation
    virtual void ADamage();

    static void Describe(TypeBuilder<AICControllerBase>& t);
};

}  // namespace holdout
