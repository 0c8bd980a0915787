#pragma once

#include "game/enemies/ai_controller_base.h"

namespace holdout {

// Sits on the object that carries an enemy's state machine and forwards its animation events
// "AAttack" and "ADamage" to the controller on that object or its nearest ancestor with one.
class AnimationEventScript : public Component {
public:
    static constexpr const char* kTypeName = "AnimationEventScript";

    Ref<AICControllerBase> aiController;

    void Start() override;
    void AAttack();
    void ADamage();

    static void Describe(TypeBuilder<AnimationEventScript>& t);
};

}  // namespace holdout
