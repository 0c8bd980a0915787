#pragma once

#include <cstdint>
#include <string>

namespace holdout {

// Device events as the window hands them to the input sources, free of any windowing
// library. Positions are fractions 0-1 of the window, origin top-left, y downwards.

struct KeyEvent {
    std::string key;  // the key's name as the window library spells it: "W", "Escape", "Up"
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

}  // namespace holdout
