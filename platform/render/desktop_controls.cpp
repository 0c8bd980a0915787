/*
 * Routes desktop events to three input sources and decides who holds the mouse. While it is
 * captured, mouse events go to the keyboard and mouse source; while it is free, the left button
 * acts as a finger on the touch source. Clicking away from controls captures it, and Escape, lost
 * focus or Refresh finding that the player cannot look releases it. The recapture state carries
 * across Refresh calls whether to take it back once the game runs again.
 */
#include "platform/render/desktop_controls.h"

#include <cmath>
#include <memory>

#include "platform/core/world.h"
#include "platform/input/gamepad_source.h"
#include "platform/input/input.h"
#include "platform/input/keyboard_mouse_source.h"
#include "platform/input/touch_source.h"
#include "platform/input/touch_stick.h"
#include "platform/input/virtual_button.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

// Takes the point and screen size in the same units, since LayoutRect lays each control out for
// that width and height.
template <class T>
bool AnyAt(const World& world, float x, float y, float width, float height) {
    for (T* control : world.FindAll<T>()) {
        if (LayoutRect(control->GetObject(), width, height).Contains(x, y)) return true;
    }
    return false;
}

// A stick pushed this far, or a trigger pulled, is a player on the gamepad.
constexpr float kGamepadInUse = 0.5f;

}  // namespace

// Input takes ownership of the sources and the members are plain pointers to them, so the world
// needs its Input before this is built.
DesktopControls::DesktopControls(World& world, const InputBindings& bindings)
    : world_(world),
      keyboard_(&world.Get<Input>().AddSource(std::make_unique<KeyboardMouseSource>(world, bindings.keyboardMouse))),
      gamepad_(&world.Get<Input>().AddSource(std::make_unique<GamepadSource>(world, bindings.gamepad))),
      touch_(&world.Get<Input>().AddSource(std::make_unique<TouchSource>(world, bindings.touch))) {
    HideTouchControls();  // a desktop shows them only once it is touched
}

void DesktopControls::Handle(const KeyEvent& event) {
    keyboard_->Handle(event);
    if (!event.down) return;
    HideTouchControls();
    if (event.key == "Escape" && captured_) {
        Release();
        // Whether Escape paused the game is not known yet; the next Refresh settles it from the
        // time scale.
        recapture_ = Recapture::IfPaused;
    }
}

void DesktopControls::Handle(const MouseButtonEvent& event, float x, float y) {
    if (captured_) {
        keyboard_->Handle(event);
        return;
    }
    if (event.button != MouseButton::Left) return;
    if (event.down && !OnControl(x, y) && CanLook()) {
        Capture();  // this click only takes hold of the mouse; it does not fire
        return;
    }
    // Drops a release that has no matching press here, such as one arriving after the mouse was
    // let go, so the touch source sees balanced downs and ups.
    if (event.down == mouseFingerDown_) return;
    mouseFingerDown_ = event.down;
    touch_->Handle({kMouseFinger, event.down ? TouchPhase::Down : TouchPhase::Up, x, y});
}

void DesktopControls::Handle(const MouseMotionEvent& event, float x, float y) {
    if (captured_) {
        keyboard_->Handle(event);
    } else if (mouseFingerDown_) {
        touch_->Handle({kMouseFinger, TouchPhase::Move, x, y});
    }
}

void DesktopControls::Handle(const MouseWheelEvent& event) {
    if (captured_) keyboard_->Handle(event);
}

void DesktopControls::Handle(const TouchEvent& event) {
    // Set before the event is passed on, so the source handles this first touch with its controls
    // already shown.
    if (event.phase == TouchPhase::Down) touch_->controlsShown = true;
    touch_->Handle(event);
}

void DesktopControls::Handle(const GamepadAxisEvent& event) {
    // Small stick movements still reach the gamepad source but leave the touch controls up: 0.3
    // does not hide them, -0.6 does.
    if (std::fabs(event.value) >= kGamepadInUse) HideTouchControls();
    gamepad_->Handle(event);
}

void DesktopControls::Handle(const GamepadButtonEvent& event) {
    if (event.down) HideTouchControls();
    gamepad_->Handle(event);
}

void DesktopControls::GamepadRemoved(int pad) { gamepad_->Remove(pad); }

void DesktopControls::FocusLost() {
    if (captured_) {
        Release();
        recapture_ = Recapture::IfPaused;
    }
    keyboard_->RequestPause();
}

// Needs calling regularly, as changes of time scale or camera are noticed only here. A pause
// releases the mouse and leaves WhenRunning, so the first call after the game resumes captures it
// again. If the camera goes while the game runs, the state becomes No and only a click captures.
void DesktopControls::Refresh() {
    const bool paused = world_.TimeScale() == 0;
    if (recapture_ == Recapture::IfPaused) recapture_ = paused ? Recapture::WhenRunning : Recapture::No;
    const bool canLook = CanLook();
    if (captured_ && !canLook) {
        Release();
        recapture_ = paused ? Recapture::WhenRunning : Recapture::No;
    } else if (!captured_ && canLook && recapture_ == Recapture::WhenRunning) {
        Capture();
    }
}

bool DesktopControls::CanLook() const { return MainCamera(world_) && world_.TimeScale() > 0; }

bool DesktopControls::OnControl(float x, float y) const {
    const Gui& gui = world_.Get<Gui>();
    float w = gui.ScreenWidth(), h = gui.ScreenHeight();
    // x and y are fractions of the screen: 0.5 on a width of 1920 is 960. The stick area below is
    // tested with the fractions themselves.
    float px = x * w, py = y * h;
    if (AnyAt<Button>(world_, px, py, w, h) || AnyAt<Slider>(world_, px, py, w, h)) return true;
    // Hidden on-screen controls are not there for the mouse.
    if (!touch_->controlsShown) return false;
    return AnyAt<VirtualButton>(world_, px, py, w, h) || AnyAt<TouchStick>(world_, px, py, w, h) ||
           (!world_.FindFirst<TouchStick>() && touch_->stickArea.Contains(x, y));
}

void DesktopControls::Capture() {
    captured_ = true;
    recapture_ = Recapture::No;
    HideTouchControls();
}

void DesktopControls::Release() {
    if (!captured_) return;
    captured_ = false;
    // Buttons held when the mouse goes would otherwise stay held.
    for (MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Right}) {
        // Sent straight to the source, because Handle would treat these as finger events now that
        // captured_ is false.
        keyboard_->Handle(MouseButtonEvent{button, false});
    }
}

void DesktopControls::HideTouchControls() { touch_->controlsShown = false; }

}  // namespace holdout
