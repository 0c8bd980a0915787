#pragma once

#include "platform/core/component.h"

namespace holdout {

// The process-wide mode flag: non-zero while a Defense arena with a gate runs (kills and
// headshots go to LevelDefenseScript), 0 in the Survival arena (LevelScript). Each arena
// scene sets it as it loads (ArenaModeFlag); the enemy controller clears it in an arena
// without a gate.
class ModeScript : public Component {
public:
    static constexpr const char* kTypeName = "ModeScript";

    static inline int m = 1;
};

}  // namespace holdout
