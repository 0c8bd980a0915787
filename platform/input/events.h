#pragma once

#include <cstdint>
#include <string>

namespace holdout {

// Device events as the window hands them to the input sources, free of any windowing
// library. Positions are fractions 0-1 of the window, origin top-left, y downwards.

// Keys are named by their place on the keyboard, as a US layout labels that place ("W",
// "Escape", "Up", "1"), so that the bindings sit under the same fingers on any layout.
struct KeyEvent {
    std::string key;
    bool down = true;
};

enum class MouseButton { Left, Middle, Right };

struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = true;
};

struct MouseMotionEvent {
    float dx = 0, dy = 0;  // pixels moved, right and down positive
};

struct MouseWheelEvent {
    float notches = 0;  // away from the user positive
};

enum class TouchPhase { Down, Move, Up };

struct TouchEvent {
    int64_t finger = 0;  // stays the same from Down to Up
    TouchPhase phase = TouchPhase::Down;
    float x = 0, y = 0;  // 0-1 of the window
};

// A game controller's sticks, triggers and buttons as the standard layout names them (south:
// the bottom face button, west: the left one).
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
inline constexpr int kGamepadButtons = 15;

struct GamepadAxisEvent {
    int pad = 0;  // stays the same while the controller is plugged in
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;  // sticks -1..1, right and down positive; triggers 0..1
};

struct GamepadButtonEvent {
    int pad = 0;
    GamepadButton button = GamepadButton::West;
    bool down = true;
};

}  // namespace holdout
