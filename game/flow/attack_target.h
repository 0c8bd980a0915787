#pragma once

#include "platform/core/component.h"

namespace holdout {

class World;

// What an enemy chases and strikes with "ApplyDamage": the player's health or the defended
// gate. Declared here so that the enemies need not include the player or the directors.
class AttackTarget : public Component {
public:
    enum class Kind { Player, Gate };

    virtual Kind TargetKind() const = 0;
};

// The first active target of that kind, or null.
AttackTarget* FindAttackTarget(const World& world, AttackTarget::Kind kind);

}  // namespace holdout
