#pragma once

#include <string>

namespace holdout {

class World;

// Adds every engine system a headless game world runs: the records store, input, the GUI
// pass, physics, navigation, animation, audio, the ad service, the game-service client and
// the graphics level.
// The one place they are made, for the program and for tests that run game scenes; tests of
// one module add only the systems they need. The records live at recordsPath, or in memory
// when it is empty. The window's renderer, when there is one, is added after these. Without
// navigation (a check that needs only a scene's colliders) no mesh is built, and an agent that
// wakes stops the program.
void AddEngineSystems(World& world, const std::string& recordsPath = {}, bool withNavigation = true);

}  // namespace holdout
