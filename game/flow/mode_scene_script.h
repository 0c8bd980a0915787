#pragma once

#include "platform/core/component.h"

namespace holdout {

// The mode-select screen: each mode button zeroes that mode's current counters, stores the
// mode and loads its arena. The Levels button enters the level sequence where the stored
// progress stands, or from its first level again once every level has been cleared.
class ModeSceneScript : public Component {
public:
    static constexpr const char* kTypeName = "ModeSceneScript";

    ObjectRef loadingPanel;  // shown while the next scene loads
    // The number of levels in the level arena's sequence (its director's levelTemplate).
    int levelCount = 0;

    void Start() override;
    void SurvivalButton();
    void DefenseButton();
    void BackButton();
    void LevelsButton();

    static void Describe(TypeBuilder<ModeSceneScript>& t);
};

}  // namespace holdout
