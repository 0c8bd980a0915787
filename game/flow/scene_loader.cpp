/*
 * Shows the loading panel, then asks the world for the scene in sceneName, which Describe
 * registers as a configured value that names a scene.
 */
#include "game/flow/scene_loader.h"

#include "game/flow/ui_objects.h"
#include "platform/core/world.h"

namespace holdout {

void SceneLoader::LoadScene() {
    SetShown(loadingPanel, true);
    GetWorld().LoadScene(sceneName);
}

void SceneLoader::Describe(TypeBuilder<SceneLoader>& t) {
    t.Field("sceneName", &SceneLoader::sceneName, FieldRole::Configured, "a scene of the build")
        .Scene()
        .Field("loadingPanel", &SceneLoader::loadingPanel)
        .Operation("LoadScene", &SceneLoader::LoadScene);
}

}  // namespace holdout
