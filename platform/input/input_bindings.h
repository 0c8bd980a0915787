#pragma once

#include <string>
#include <vector>

#include "platform/input/events.h"

namespace holdout {

// Which key, mouse button, wheel, gamepad button, trigger, stick or touch area feeds which
// virtual control or menu object. The program builds it from the game's names and hands it to
// the input sources; the engine knows no name of its own. An empty name binds nothing.

// Two axes moved together: x to the right, y forward (walking) or up (looking).
struct AxisPair {
    std::string x, y;
};

// A key (named as KeyEvent names it, in any case) that holds a virtual button, or pushes an
// axis by axisValue when that is not 0.
struct KeyBinding {
    std::string key;
    std::string control;
    float axisValue = 0;
};

// UI button objects, by name, of which a key or a pad button clicks the first one on screen,
// as a tap would: the menus' ways back and forth.
using MenuButtons = std::vector<std::string>;

struct MenuKey {
    std::string key;
    MenuButtons menu;
};

struct KeyboardMouseBindings {
    std::vector<KeyBinding> keys;
    std::vector<MenuKey> menuKeys;                      // on a press, not on a key repeat
    std::string leftButton, middleButton, rightButton;  // virtual buttons the mouse buttons hold
    std::string wheelUp, wheelDown;                     // virtual buttons held for the frame of a wheel turn
    AxisPair look;                                      // captured mouse motion, as turning rates
    MenuButtons pauseMenu;                              // clicked by a pause request (the window lost the focus)
};

struct GamepadButtonBinding {
    GamepadButton button;
    std::string control;
};

struct GamepadMenuButton {
    GamepadButton button;
    MenuButtons menu;
};

// A stick walks (its axes -1..1) or looks (turning rates, through the look curve).
struct StickBinding {
    AxisPair axes;
    bool look = false;
};

struct GamepadBindings {
    StickBinding leftStick, rightStick;
    std::string leftTrigger, rightTrigger;  // virtual buttons a trigger pulled far enough holds
    std::vector<GamepadButtonBinding> buttons;
    std::vector<GamepadMenuButton> menuButtons;  // on a press
};

struct TouchBindings {
    AxisPair stick;  // the on-screen stick, -1..1
    AxisPair look;   // a drag on the look area, as turning rates
};

struct InputBindings {
    KeyboardMouseBindings keyboardMouse;
    GamepadBindings gamepad;
    TouchBindings touch;
};

}  // namespace holdout
