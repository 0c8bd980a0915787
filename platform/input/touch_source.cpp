#include "platform/input/touch_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/virtual_button.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace holdout {

namespace {

// The topmost (last created) active and enabled T whose layout rectangle holds the point.
template <class T>
T* TopmostAt(World& world, const Gui& gui, float x, float y) {
    std::vector<T*> all = world.FindAll<T>();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (LayoutRect((*it)->GetObject(), gui.ScreenWidth(), gui.ScreenHeight()).Contains(x, y)) return *it;
    }
    return nullptr;
}

}  // namespace

TouchSource::TouchSource(World& world, TouchBindings bindings) : world_(world), bindings_(std::move(bindings)) {}

void TouchSource::Handle(const TouchEvent& event) {
    const Gui& gui = world_.Get<Gui>();
    float x = event.x * gui.ScreenWidth();
    float y = event.y * gui.ScreenHeight();
    auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.id == event.finger && !f.lifted; });
    if (event.phase == TouchPhase::Down) {
        if (finger != fingers_.end()) return;
        Finger down;
        down.id = event.finger;
        down.x = down.originX = x;
        down.y = down.originY = y;
        Down(std::move(down));
        return;
    }
    if (finger == fingers_.end()) return;  // its Down was ignored
    if (finger->role == Role::Look) {
        lookX_ += x - finger->x;
        lookY_ += y - finger->y;
    }
    finger->x = x;
    finger->y = y;
    if (finger->role == Role::Drag) DragSlider(*finger);
    if (event.phase == TouchPhase::Move) return;

    if (finger->role == Role::Tap && pendingClicks_.size() < kMaxPendingClicks) {
        Button* button = finger->button.Get();
        if (button && LayoutRect(button->GetObject(), gui.ScreenWidth(), gui.ScreenHeight()).Contains(x, y)) {
            pendingClicks_.push_back(finger->button);
        }
    }
    if (finger->role == Role::Hold && !finger->sampled) {
        finger->lifted = true;  // a tap between two frames still holds for one frame
    } else {
        fingers_.erase(finger);
    }
}

void TouchSource::Down(Finger finger) {
    if (fingers_.size() >= kMaxFingers) return;
    const Gui& gui = world_.Get<Gui>();
    if (Button* button = TopmostAt<Button>(world_, gui, finger.x, finger.y)) {
        finger.role = Role::Tap;
        finger.button = button;
    } else if (Slider* slider = TopmostAt<Slider>(world_, gui, finger.x, finger.y)) {
        finger.role = Role::Drag;
        finger.slider = slider;
        DragSlider(finger);
    } else if (VirtualButton* control = TopmostAt<VirtualButton>(world_, gui, finger.x, finger.y)) {
        finger.role = Role::Hold;
        finger.virtualButton = control->button;
    } else if (stickArea.Contains(finger.x / gui.ScreenWidth(), finger.y / gui.ScreenHeight())) {
        finger.role = Role::Stick;
    } else if (finger.x >= gui.ScreenWidth() / 2) {
        finger.role = Role::Look;
    } else {
        return;
    }
    fingers_.push_back(std::move(finger));
}

void TouchSource::DragSlider(const Finger& finger) {
    Slider* slider = finger.slider.Get();
    if (!slider) return;
    const Gui& gui = world_.Get<Gui>();
    ScreenRect rect = LayoutRect(slider->GetObject(), gui.ScreenWidth(), gui.ScreenHeight());
    if (rect.width <= 0) return;
    float fraction = (finger.x - rect.x) / rect.width;
    auto pending = std::find_if(pendingSlides_.begin(), pendingSlides_.end(),
                                [&](const auto& p) { return p.first == finger.slider; });
    if (pending != pendingSlides_.end()) {
        pending->second = fraction;
    } else if (pendingSlides_.size() < kMaxFingers) {
        pendingSlides_.emplace_back(finger.slider, fraction);
    }
}

void TouchSource::Sample(InputFrame& frame) {
    Input& input = world_.Get<Input>();
    for (const Ref<Button>& click : pendingClicks_) {
        if (Button* button = click.Get()) input.Click(*button);
    }
    pendingClicks_.clear();
    for (const auto& [ref, fraction] : pendingSlides_) {
        if (Slider* slider = ref.Get()) input.SetSliderFraction(*slider, fraction);
    }
    pendingSlides_.clear();

    float screenHeight = world_.Get<Gui>().ScreenHeight();
    for (Finger& finger : fingers_) {
        finger.sampled = true;
        if (finger.role == Role::Hold) frame.Hold(finger.virtualButton);
        if (finger.role != Role::Stick) continue;
        float radius = stickRadius * screenHeight;
        if (radius <= 0) continue;
        float h = (finger.x - finger.originX) / radius;
        float v = -(finger.y - finger.originY) / radius;
        float length = std::sqrt(h * h + v * v);
        if (length > 1) {
            h /= length;
            v /= length;
        }
        if (!bindings_.stick.x.empty()) frame.AddAxis(bindings_.stick.x, h);
        if (!bindings_.stick.y.empty()) frame.AddAxis(bindings_.stick.y, v);
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });

    const float dt = world_.UnscaledDeltaTime();
    if (!bindings_.look.x.empty()) {
        frame.AddAxis(bindings_.look.x, LookRate(lookX_ / screenHeight * lookSensitivity, dt));
    }
    if (!bindings_.look.y.empty()) {
        frame.AddAxis(bindings_.look.y,
                      LookRate(-lookY_ / screenHeight * lookSensitivity, dt) * world_.Get<Input>().LookYSign());
    }
    lookX_ = lookY_ = 0;
}

}  // namespace holdout
