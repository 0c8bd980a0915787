#include "platform/render/desktop_controls.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/keyboard_mouse_source.h"
#include "platform/input/touch_source.h"
#include "platform/input/virtual_button.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

template <class T>
bool AnyAt(const World& world, float x, float y, float width, float height) {
    for (T* control : world.FindAll<T>()) {
        if (LayoutRect(control->GetObject(), width, height).Contains(x, y)) return true;
    }
    return false;
}

}  // namespace

DesktopControls::DesktopControls(World& world)
    : world_(world),
      keyboard_(&world.Get<Input>().AddSource(std::make_unique<KeyboardMouseSource>(world))),
      touch_(&world.Get<Input>().AddSource(std::make_unique<TouchSource>(world))) {}

void DesktopControls::Handle(const KeyEvent& event) {
    keyboard_->Handle(event);
    if (event.down && event.key == "Escape") Release();
}

void DesktopControls::Handle(const MouseButtonEvent& event, float x, float y) {
    if (captured_) {
        keyboard_->Handle(event);
        return;
    }
    if (event.button != MouseButton::Left) return;
    if (event.down && !OnControl(x, y) && CanLook()) {
        captured_ = true;  // this click only takes hold of the mouse; it does not fire
        return;
    }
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

void DesktopControls::Handle(const TouchEvent& event) { touch_->Handle(event); }

void DesktopControls::Refresh() {
    if (captured_ && !CanLook()) Release();
}

bool DesktopControls::CanLook() const { return MainCamera(world_) && world_.TimeScale() > 0; }

bool DesktopControls::OnControl(float x, float y) const {
    const Gui& gui = world_.Get<Gui>();
    float w = gui.ScreenWidth(), h = gui.ScreenHeight();
    float px = x * w, py = y * h;
    return AnyAt<Button>(world_, px, py, w, h) || AnyAt<Slider>(world_, px, py, w, h) ||
           AnyAt<VirtualButton>(world_, px, py, w, h) || touch_->stickArea.Contains(x, y);
}

void DesktopControls::Release() {
    if (!captured_) return;
    captured_ = false;
    // Buttons held when the mouse goes would otherwise stay held.
    for (MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Right}) {
        keyboard_->Handle(MouseButtonEvent{button, false});
    }
}

}  // namespace holdout
