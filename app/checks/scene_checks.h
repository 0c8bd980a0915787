#pragma once

#include <string>
#include <vector>

namespace holdout {

struct GameContent;

// Problems that show only once a scene stands in a world, found by building every scene of
// the build list in a headless world set up as the game's: warnings raised while it wakes;
// spawn and supply points off the navigation mesh, or with no walk between them and the
// player's start or the gate; and what components check of their own scene (a Survival crate
// area without ground). One line each, "FILE: OBJECT.TYPE.FIELD: what is wrong; what would
// be right". Scenes that a problem was found in are not built; nor are warnings looked at
// without animations (withWarnings false), which every animated object would warn of.
std::vector<std::string> SceneProblems(GameContent& content, const std::string& contentDir, bool withWarnings = true);

// The part of them cheap enough for every start: what components check of their own scene,
// in the scenes that hold such a component, built without a navigation mesh (whose builds
// would double the time to start). The process-wide mode flag is left as it was found.
std::vector<std::string> StartUpSceneProblems(GameContent& content, const std::string& contentDir);

}  // namespace holdout
