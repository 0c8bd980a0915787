#pragma once

#include <string>

#include "platform/core/component.h"

namespace holdout {

// For a button that only leads to another scene (the title's way to the mode-select
// screen): its click calls LoadScene.
class SceneLoader : public Component {
public:
    static constexpr const char* kTypeName = "SceneLoader";

    std::string sceneName;   // a scene of the build
    ObjectRef loadingPanel;  // shown while the scene loads; may be none

    void LoadScene();

    static void Describe(TypeBuilder<SceneLoader>& t);
};

}  // namespace holdout
