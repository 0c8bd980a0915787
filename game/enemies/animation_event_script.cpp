/*
 * Finds the controller once in Start, then turns each animation event into one virtual call on it,
 * so the concrete controller's override runs.
 */
#include "game/enemies/animation_event_script.h"

namespace holdout {

void AnimationEventScript::Start() { aiController = GetObject().GetComponentInParent<AICControllerBase>(); }

void AnimationEventScript::AAttack() {
    // An event that arrives before Start, or with no controller found, is dropped.
    if (AICControllerBase* controller = aiController.Get()) controller->AAttack();
}

void AnimationEventScript::ADamage() {
    if (AICControllerBase* controller = aiController.Get()) controller->ADamage();
}

void AnimationEventScript::Describe(TypeBuilder<AnimationEventScript>& t) {
    t.Working("aiController", &AnimationEventScript::aiController)
        .Receiver("AAttack", &AnimationEventScript::AAttack)
        .Receiver("ADamage", &AnimationEventScript::ADamage);
}

}  // namespace holdout
