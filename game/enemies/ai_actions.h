#pragma once

#include "platform/core/component.h"

namespace holdout {

// An enemy's kill value for its remains and its attack pause. When it starts, layers 8
// (enemies) and 10 (supply crates) stop colliding for the rest of the run, so walking enemies
// never shove a dropped crate away.
class AIActions : public Component {
public:
    static constexpr const char* kTypeName = "AIActions";
    static constexpr int kEnemyLayer = 8;
    static constexpr int kCrateLayer = 10;

    float waitAfterAttack = 1;         // seconds, length of the attack pause
    bool startWaitAfterAttack = true;  // no pause running: one may start
    int scores = 10;                   // points the remains (DestroyAI) award

    void Start() override;
    // Starts a pause unless one runs.
    void WaitAfterAttack();
    Routine StartWaitAfterAttack();

    static void Describe(TypeBuilder<AIActions>& t);
};

}  // namespace holdout
