/*
 * Checks scene names given as options against the build's list and picks the scene a run starts
 * in. The default goes through the same check as a requested name, so callers need only test for
 * an empty result.
 */
#include "app/commands/start_scene.h"

#include <algorithm>

#include "platform/core/printable.h"
#include "platform/data/content.h"
#include "platform/data/plain_name.h"

namespace holdout {

bool IsBuildScene(const Content& content, const std::string& option, const std::string& name, std::string& error) {
    // Checked first, so that a path gets its own message and not the list of scenes.
    if (!data::IsPlainName(name)) {
        error = option + " " + Printable(name) + ": expected a scene name, not a path";
        return false;
    }
    const std::vector<std::string>& scenes = content.SceneNames();
    if (std::find(scenes.begin(), scenes.end(), name) != scenes.end()) return true;
    std::string names;
    for (const std::string& scene : scenes) names += (names.empty() ? "" : ", ") + Printable(scene);
    error = option + " " + Printable(name) + ": not a scene of the build; its scenes are " +
            (names.empty() ? std::string("none") : names);
    return false;
}

std::string ChooseStartScene(const Content& content, const std::optional<std::string>& requested, std::string& error) {
    const std::vector<std::string>& scenes = content.SceneNames();
    // front() on an empty list is undefined, hence the test. A build without scenes gives an empty
    // name, which is not in the list and so is refused.
    std::string scene = requested.value_or(scenes.empty() ? std::string() : scenes.front());
    return IsBuildScene(content, "--scene", scene, error) ? scene : std::string();
}

}  // namespace holdout
