#pragma once

#include <string>
#include <vector>

namespace holdout {

class World;

// Clicks, as a tap would, the first of these UI buttons (by object name) that is on screen.
// Returns whether one fired. Keys and gamepad buttons reach the menus through it.
bool ClickFirstShown(World& world, const std::vector<std::string>& buttonNames);

}  // namespace holdout
