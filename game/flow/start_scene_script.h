#pragma once

#include "platform/core/component.h"

namespace holdout {

// The title screen: starts the ad client, keeps one title sound object ("s1") playing across
// the screens, and starts a Defense match from its start button.
class StartSceneScript : public Component {
public:
    static constexpr const char* kTypeName = "StartSceneScript";

    ObjectRef loadingPanel;  // shown while the next scene loads

    void Awake() override;
    void Start() override;
    void StartButton();

    static void Describe(TypeBuilder<StartSceneScript>& t);
};

}  // namespace holdout
