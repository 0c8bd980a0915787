/*
 * Settles a run's scene name by two tests in order, the form of a requested name and then
 * membership in the build's list, each failure leaving a message in error.
 */
#include "app/start_scene.h"

#include <algorithm>

#include "platform/core/printable.h"
#include "platform/data/content.h"
#include "platform/data/plain_name.h"

namespace holdout {

std::string ChooseStartScene(const Content& content, const std::optional<std::string>& requested,
                             const std::string& contentDir, const std::string& command, std::string& error) {
    if (requested && !data::IsPlainName(*requested)) {
        error = command + ": --scene " + Printable(*requested) + ": expected a scene name, not a path";
        return {};
    }
    const std::vector<std::string>& scenes = content.SceneNames();
    // With no request and no scenes the name is empty, and the search below turns it down.
    std::string scene = requested.value_or(scenes.empty() ? std::string() : scenes.front());
    if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
        error = command + ": --scene " + Printable(scene) + ": not a scene of the build (" +
                Printable(contentDir + "/build.json") + ")";
        return {};
    }
    return scene;
}

}  // namespace holdout
