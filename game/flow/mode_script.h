#pragma once

#include "platform/core/component.h"

namespace holdout {

// The process-wide mode flag: which director kills and headshots go to while an arena runs
// (DirectorKindForFlag). Each arena scene sets it as it loads (ArenaModeFlag); the enemy
// controller clears a Defense flag in an arena without a gate.
class ModeScript : public Component {
public:
    static constexpr const char* kTypeName = "ModeScript";

    static constexpr int kSurvival = 0;  // the Survival arena: LevelScript
    static constexpr int kDefense = 1;   // a Defense arena with a gate: LevelDefenseScript
    static constexpr int kLevels = 2;    // the level-sequence arena: LevelScript1

    static inline int m = kDefense;
};

}  // namespace holdout
