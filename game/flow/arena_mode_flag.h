#pragma once

#include "platform/core/component.h"

namespace holdout {

// Sets the mode flag for the arena it sits in, as the arena wakes. Left alone, the flag keeps
// the value of the previous arena (or its start value in the first one), and kills and
// headshots go to a director this arena lacks. Put it on the scene's first object, so that
// the flag is right before any weapon copies it.
class ArenaModeFlag : public Component {
public:
    static constexpr const char* kTypeName = "ArenaModeFlag";

    int m = 0;  // the flag while this arena runs: 0 Survival, 1 Defense with a gate, 2 level sequence

    void Awake() override;

    static void Describe(TypeBuilder<ArenaModeFlag>& t);
};

}  // namespace holdout
