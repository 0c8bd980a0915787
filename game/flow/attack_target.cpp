/*
 * Asks the world's attack targets for their kind in turn and stops at the first match.
 */
#include "game/flow/attack_target.h"

#include "platform/core/world.h"

namespace holdout {

AttackTarget* FindAttackTarget(const World& world, AttackTarget::Kind kind) {
    for (AttackTarget* target : world.FindAll<AttackTarget>()) {
        if (target->TargetKind() == kind) return target;
    }
    return nullptr;
}

}  // namespace holdout
