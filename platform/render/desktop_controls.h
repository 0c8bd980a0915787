#pragma once

#include <cstdint>

#include "platform/input/events.h"
#include "platform/input/input_bindings.h"

namespace holdout {

class World;
class GamepadSource;
class KeyboardMouseSource;
class TouchSource;

// How the desktop's keyboard, mouse, game controllers and touch screen reach the virtual
// controls. Keys always go to the keyboard-and-mouse source; the mouse does too while it is
// captured (looking around). Otherwise the mouse is one more finger on the on-screen controls,
// and a left click on the 3D view, off every control, captures it. The capture lets go
// whenever there is nothing to look at (no camera, a paused game): Escape, which the game
// binds to its menus, and the window losing the focus, which asks for a pause. A mouse let go by a
// pause is taken again when the match runs on. The on-screen controls stay hidden until the
// first touch, and hide again while the keyboard, mouse or a gamepad is in use.
class DesktopControls {
public:
    static constexpr int64_t kMouseFinger = -1;  // the mouse's id among the touch fingers

    // Adds a keyboard-and-mouse, a gamepad and a touch source to the world's Input, each
    // bound as bindings say.
    DesktopControls(World& world, const InputBindings& bindings);

    void Handle(const KeyEvent& event);
    // x and y: where the pointer is, 0-1 of the window, origin top-left.
    void Handle(const MouseButtonEvent& event, float x, float y);
    void Handle(const MouseMotionEvent& event, float x, float y);
    void Handle(const MouseWheelEvent& event);
    void Handle(const TouchEvent& event);
    void Handle(const GamepadAxisEvent& event);
    void Handle(const GamepadButtonEvent& event);
    void GamepadRemoved(int pad);
    // Lets the mouse go and pauses the match at the next frame.
    void FocusLost();
    // Before each frame: lets the mouse go when there is no view to look at, and takes it
    // again when a match it was let go for runs on.
    void Refresh();

    bool MouseCaptured() const { return captured_; }
    const TouchSource& Touch() const { return *touch_; }

private:
    // What happens to a mouse the game let go: nothing, taken again once the match runs on,
    // or (just after Escape or a focus loss) so too if that paused the match.
    enum class Recapture { No, WhenRunning, IfPaused };

    bool CanLook() const;
    bool OnControl(float x, float y) const;
    void Capture();
    void Release();
    void HideTouchControls();

    World& world_;
    KeyboardMouseSource* keyboard_;
    GamepadSource* gamepad_;
    TouchSource* touch_;
    bool captured_ = false;
    bool mouseFingerDown_ = false;
    Recapture recapture_ = Recapture::No;
};

}  // namespace holdout
