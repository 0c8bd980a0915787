#pragma once

// What the keyboard, the mouse and a pad reach in the window's tests, in the names the tests
// read: W walks, Z zooms, the left button fires, the mouse and the right stick look, the left
// stick walks, a pause request clicks "PauseGame".
#include "platform/input/input_bindings.h"

namespace holdout::test {

inline InputBindings WindowTestBindings() {
    InputBindings bindings;
    KeyboardMouseBindings& keys = bindings.keyboardMouse;
    keys.keys = {{"W", "Vertical", 1}, {"Z", "ZoomButton"}};
    keys.leftButton = "AttackButton";
    keys.look = {"Mouse X", "Mouse Y"};
    keys.pauseMenu = {"PauseGame"};
    GamepadBindings& pad = bindings.gamepad;
    pad.leftStick = {{"Horizontal", "Vertical"}, false};
    pad.rightStick = {{"Mouse X", "Mouse Y"}, true};
    pad.rightTrigger = "AttackButton";
    pad.buttons = {{GamepadButton::West, "ReloadButton"}, {GamepadButton::RightShoulder, "RightButton"}};
    return bindings;
}

}  // namespace holdout::test
