#pragma once

#include <cstdint>

#include "platform/input/events.h"

namespace holdout {

class World;
class KeyboardMouseSource;
class TouchSource;

// How the desktop's keyboard, mouse and touch screen reach the virtual controls. Keys always
// go to the keyboard-and-mouse source; the mouse does too while it is captured (looking
// around). Otherwise the mouse is one more finger on the on-screen controls, and a left click
// on the 3D view, off every control, captures it. Escape releases the capture (the keyboard
// source then pauses); so does anything that leaves nothing to look at: no camera, a paused
// game, the window losing focus.
class DesktopControls {
public:
    static constexpr int64_t kMouseFinger = -1;  // the mouse's id among the touch fingers

    // Adds a keyboard-and-mouse source and a touch source to the world's Input.
    explicit DesktopControls(World& world);

    void Handle(const KeyEvent& event);
    // x and y: where the pointer is, 0-1 of the window, origin top-left.
    void Handle(const MouseButtonEvent& event, float x, float y);
    void Handle(const MouseMotionEvent& event, float x, float y);
    void Handle(const MouseWheelEvent& event);
    void Handle(const TouchEvent& event);
    void FocusLost() { Release(); }
    // Before each frame: lets the mouse go when there is no view to look at.
    void Refresh();

    bool MouseCaptured() const { return captured_; }
    const TouchSource& Touch() const { return *touch_; }

private:
    bool CanLook() const;
    bool OnControl(float x, float y) const;
    void Release();

    World& world_;
    KeyboardMouseSource* keyboard_;
    TouchSource* touch_;
    bool captured_ = false;
    bool mouseFingerDown_ = false;
};

}  // namespace holdout
