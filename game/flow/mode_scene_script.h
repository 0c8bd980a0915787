#pragma once

#include "platform/core/component.h"

namespace holdout {

// The mode-select screen: each mode button zeroes that mode's current counters, stores the
// mode and loads its arena.
class ModeSceneScript : public Component {
public:
    static constexpr const char* kTypeName = "ModeSceneScript";

    ObjectRef loadingPanel;  // shown while the next scene loads

    void Start() override;
    void SurvivalButton();
    void DefenseButton();
    void BackButton();

    static void Describe(TypeBuilder<ModeSceneScript>& t);
};

}  // namespace holdout
