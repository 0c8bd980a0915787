#pragma once

#include "platform/input/input_bindings.h"

namespace holdout {

// The desktop controls on the game's controls and menus: W/A/S/D (or the arrow keys) ->
// "Vertical"/"Horizontal", captured mouse motion -> "Mouse X"/"Mouse Y", left button ->
// "AttackButton", R -> "ReloadButton", right button or Z -> "ZoomButton", E / Q or the wheel ->
// "RightButton" / "LeftButton", 1-5 -> "Weapon1"-"Weapon5", Escape -> the menus' way back; a
// gamepad's left stick walks, its right stick looks, right trigger "AttackButton", left trigger
// "ZoomButton", west face button "ReloadButton", shoulders "RightButton"/"LeftButton", Start
// pauses or resumes; the on-screen stick walks and a drag looks.
InputBindings GameInputBindings();

}  // namespace holdout
