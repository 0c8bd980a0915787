/*
 * Follows each finger from touch to lift and turns it into UI clicks, slider moves, held buttons,
 * stick and look axes, or the rearranging of on-screen controls. Down gives a finger its role from
 * what lies under it, and the role stays for the whole touch. Handle tracks positions and queues
 * clicks and slider values; Sample carries these out, writes the controls into the frame and then
 * drops lifted fingers. Positions are kept in pixels.
 */
#include "platform/input/touch_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_stick.h"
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
    // Relies on FindAll listing objects in order of creation, so the walk starts from the back.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (LayoutRect((*it)->GetObject(), gui.ScreenWidth(), gui.ScreenHeight()).Contains(x, y)) return *it;
    }
    return nullptr;
}

// The topmost stick within its reach of the point, and its ring's radius in pixels.
TouchStick* StickAt(World& world, const Gui& gui, float x, float y, float& radius) {
    std::vector<TouchStick*> all = world.FindAll<TouchStick>();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const ScreenRect r = LayoutRect((*it)->GetObject(), gui.ScreenWidth(), gui.ScreenHeight());
        const float ring = std::min(r.width, r.height) / 2;
        const float dx = x - (r.x + r.width / 2), dy = y - (r.y + r.height / 2);
        // A rectangle of 200 by 160 has a ring of 80; with a reach of 1.5 it takes touches up to
        // 120 pixels from its centre. A reach below 1 counts as 1, so the ring itself can always
        // be touched. radius is written only on a hit.
        if (ring > 0 && std::hypot(dx, dy) <= ring * std::max((*it)->reach, 1.0f)) {
            radius = ring;
            return *it;
        }
    }
    return nullptr;
}

// The object of the topmost on-screen control (virtual button or stick) at the point, and
// whether the point lies on its corner handle; handles, which stand out of their controls,
// come first.
struct ControlHit {
    Object* control = nullptr;
    bool onHandle = false;
};
ControlHit ControlAt(World& world, const Gui& gui, float x, float y) {
    std::vector<Component*> controls;
    for (VirtualButton* b : world.FindAll<VirtualButton>()) controls.push_back(b);
    for (TouchStick* s : world.FindAll<TouchStick>()) controls.push_back(s);
    // The two types come from separate lists, so they are sorted together, newest first, to find
    // the topmost across both.
    std::sort(controls.begin(), controls.end(),
              [](const Component* a, const Component* b) { return a->CreationSequence() > b->CreationSequence(); });
    // Two full passes, so the handle of an older control wins over the body of a newer one that
    // covers it.
    for (bool handles : {true, false}) {
        for (Component* c : controls) {
            ScreenRect r = LayoutRect(c->GetObject(), gui.ScreenWidth(), gui.ScreenHeight());
            if (handles) r = TouchSource::ResizeHandle(r, gui.ScreenHeight());
            if (r.Contains(x, y)) return {&c->GetObject(), handles};
        }
    }
    return {};
}

}  // namespace

TouchSource::TouchSource(World& world, TouchBindings bindings) : world_(world), bindings_(std::move(bindings)) {}

ScreenRect TouchSource::ResizeHandle(ScreenRect rect, float screenHeight) {
    // The handle's size follows the screen height. It is a square centred on the corner at the far
    // end of x and y: for a rectangle at 100, 100 of 80 by 40 and a side of 20, it starts at 170,
    // 130.
    const float side = kHandlePixels * screenHeight / RectTransform::kReferenceHeight;
    return {rect.x + rect.width - side / 2, rect.y + rect.height - side / 2, side, side};
}

void TouchSource::Handle(const TouchEvent& event) {
    const Gui& gui = world_.Get<Gui>();
    // Events give positions as fractions of the screen.
    float x = event.x * gui.ScreenWidth();
    float y = event.y * gui.ScreenHeight();
    // Lifted fingers waiting for Sample are passed over, so a new touch may reuse the id of one of
    // them.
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
        // Look adds up movement from event to event, so several looking fingers turn the view
        // together.
        lookX_ += x - finger->x;
        lookY_ += y - finger->y;
    }
    finger->x = x;
    finger->y = y;
    if (finger->role == Role::Drag) DragSlider(*finger);
    if (event.phase == TouchPhase::Move) return;

    // From here on the touch is ending. A tap counts only if it ends over the button it began on,
    // so sliding off cancels it; the click itself waits for Sample.
    if (finger->role == Role::Tap && pendingClicks_.size() < kMaxPendingClicks) {
        Button* button = finger->button.Get();
        if (button && LayoutRect(button->GetObject(), gui.ScreenWidth(), gui.ScreenHeight()).Contains(x, y)) {
            pendingClicks_.push_back(finger->button);
        }
    }
    // A tap between two frames still holds for one frame; an arranging finger's last move
    // still places its control.
    const bool arranging = finger->role == Role::Move || finger->role == Role::Resize;
    // A held button that Sample has already seen needs no further frame and goes at once.
    if ((finger->role == Role::Hold && !finger->sampled) || arranging) {
        finger->lifted = true;
    } else {
        fingers_.erase(finger);
    }
}

// True while a finger that began on this button is still over it; sliding off ends it and sliding
// back resumes it.
bool TouchSource::Pressing(const Button& button) const {
    const Gui& gui = world_.Get<Gui>();
    return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.role == Role::Tap && !f.lifted && f.button.Get() == &button &&
               LayoutRect(button.GetObject(), gui.ScreenWidth(), gui.ScreenHeight()).Contains(f.x, f.y);
    });
}

// The order of the tests is the order of precedence: UI buttons and sliders come before the
// on-screen controls, and those before the free areas. A finger that finds no role is not stored,
// so Handle ignores the rest of its touch.
void TouchSource::Down(Finger finger) {
    if (fingers_.size() >= kMaxFingers) return;
    const Gui& gui = world_.Get<Gui>();
    if (Button* button = TopmostAt<Button>(world_, gui, finger.x, finger.y)) {
        finger.role = Role::Tap;
        finger.button = button;
    } else if (Slider* slider = TopmostAt<Slider>(world_, gui, finger.x, finger.y)) {
        finger.role = Role::Drag;
        finger.slider = slider;
        // The slider follows from the first contact, without waiting for a move.
        DragSlider(finger);
    } else if (world_.Get<Input>().arrangingControls) {
        // While controls are being arranged, a finger that hits none of them is dropped, so it
        // neither steers nor looks.
        if (!TakeControl(finger)) return;
    } else if (VirtualButton* control = TopmostAt<VirtualButton>(world_, gui, finger.x, finger.y)) {
        finger.role = Role::Hold;
        finger.virtualButton = control->button;
    } else if (StickAt(world_, gui, finger.x, finger.y, finger.stickRadius)) {
        finger.role = Role::Stick;
    } else if (!world_.FindFirst<TouchStick>() &&
               stickArea.Contains(finger.x / gui.ScreenWidth(), finger.y / gui.ScreenHeight())) {
        // Reached only when the world has no TouchStick: stickArea, in fractions of the screen,
        // stands in for one, with a radius given as a share of the screen height.
        finger.role = Role::Stick;
        finger.stickRadius = stickRadius * gui.ScreenHeight();
    } else if (finger.x >= gui.ScreenWidth() / 2) {
        finger.role = Role::Look;
    } else {
        return;
    }
    fingers_.push_back(std::move(finger));
}

// Starts a move or a resize of the control under the finger; false when there is none or it has no
// RectTransform.
bool TouchSource::TakeControl(Finger& finger) {
    const Gui& gui = world_.Get<Gui>();
    const ControlHit hit = ControlAt(world_, gui, finger.x, finger.y);
    const RectTransform* rect = hit.control ? hit.control->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    finger.role = hit.onHandle ? Role::Resize : Role::Move;
    finger.control = hit.control;
    const ScreenRect r = LayoutRect(*hit.control, gui.ScreenWidth(), gui.ScreenHeight());
    // Arrange works from this starting state each time and not from the last frame's result, so
    // limits at the screen's edges do not build up into a drift between finger and control.
    finger.placed = {rect->offsetX, rect->offsetY, rect->width, rect->height, r.x + r.width / 2, r.y + r.height / 2};
    return true;
}

void TouchSource::Arrange(const Finger& finger) {
    // The control may have gone since the finger took it, so it is looked up again each frame.
    Object* control = finger.control.Get();
    RectTransform* rect = control ? control->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const Gui& gui = world_.Get<Gui>();
    // Pixels per layout unit. On a screen twice the reference height this is 2, and a finger
    // moving 40 pixels shifts the offset by 20.
    const float perReference = gui.ScreenHeight() / RectTransform::kReferenceHeight;
    const Placed& p = finger.placed;
    if (finger.role == Role::Move) {
        rect->offsetX = p.offsetX + (finger.x - finger.originX) / perReference;
        rect->offsetY = p.offsetY + (finger.y - finger.originY) / perReference;
    } else {
        // Sized about its centre by how much nearer to it, or farther, the finger has come.
        const float from = std::hypot(finger.originX - p.centreX, finger.originY - p.centreY);
        const float to = std::hypot(finger.x - p.centreX, finger.y - p.centreY);
        // From 50 to 75 pixels away from the centre gives a scale of 1.5. A touch that began
        // within a pixel of the centre has no usable distance to divide by, and keeps the size.
        float scale = from > 1 ? to / from : 1;
        const float smaller = std::min(p.width, p.height), larger = std::max(p.width, p.height);
        if (smaller > 0 && larger > 0)
            scale = std::clamp(scale, kMinControlPixels / smaller, kMaxControlPixels / larger);
        rect->width = p.width * scale;
        rect->height = p.height * scale;
        // Makes up for growth around the pivot, so that the centre stays put: with pivotX 0 and a
        // width going from 100 to 150, offsetX drops by 25 and both sides move out by 25.
        rect->offsetX = p.offsetX + (rect->pivotX - 0.5f) * (rect->width - p.width);
        rect->offsetY = p.offsetY + (rect->pivotY - 0.5f) * (rect->height - p.height);
    }
    // Kept whole on the screen.
    const ScreenRect r = LayoutRect(*control, gui.ScreenWidth(), gui.ScreenHeight());
    // Measured after the change above, in pixels, and turned back into layout units: a control 30
    // pixels past the left edge, at 2 pixels a unit, gets 15 added to offsetX.
    if (r.x < 0) rect->offsetX -= r.x / perReference;
    if (r.x + r.width > gui.ScreenWidth()) rect->offsetX -= (r.x + r.width - gui.ScreenWidth()) / perReference;
    if (r.y < 0) rect->offsetY -= r.y / perReference;
    if (r.y + r.height > gui.ScreenHeight()) rect->offsetY -= (r.y + r.height - gui.ScreenHeight()) / perReference;
}

void TouchSource::DragSlider(const Finger& finger) {
    Slider* slider = finger.slider.Get();
    if (!slider) return;
    const Gui& gui = world_.Get<Gui>();
    ScreenRect rect = LayoutRect(slider->GetObject(), gui.ScreenWidth(), gui.ScreenHeight());
    if (rect.width <= 0) return;
    // A finger at 150 on a slider that starts at 100 and is 200 wide gives 0.25; beyond the ends
    // the result falls outside 0 to 1.
    float fraction = (finger.x - rect.x) / rect.width;
    // One waiting value per slider, the newest, however many moves arrive between two frames.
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
        // Looked up only now, so a button that has gone since the lift is skipped.
        if (Button* button = click.Get()) input.Click(*button);
    }
    pendingClicks_.clear();
    for (const auto& [ref, fraction] : pendingSlides_) {
        if (Slider* slider = ref.Get()) input.SetSliderFraction(*slider, fraction);
    }
    pendingSlides_.clear();

    float screenHeight = world_.Get<Gui>().ScreenHeight();
    for (Finger& finger : fingers_) {
        // Tells Handle that this finger has had its frame.
        finger.sampled = true;
        if (finger.role == Role::Hold) frame.Hold(finger.virtualButton);
        if (finger.role == Role::Move || finger.role == Role::Resize) Arrange(finger);
        if (finger.role != Role::Stick) continue;
        const float radius = finger.stickRadius;
        if (radius <= 0) continue;
        // Measured from where the finger landed, not from the middle of the ring, so a touch near
        // the rim starts at rest. Up on the screen is positive v.
        float h = (finger.x - finger.originX) / radius;
        float v = -(finger.y - finger.originY) / radius;
        float length = std::sqrt(h * h + v * v);
        // Limits the push to a circle and keeps its direction: with a radius of 100, a finger 300
        // right and 400 up gives 3 and 4, length 5, and so 0.6 and 0.8.
        if (length > 1) {
            h /= length;
            v /= length;
        }
        if (!bindings_.stick.x.empty()) frame.AddAxis(bindings_.stick.x, h);
        if (!bindings_.stick.y.empty()) frame.AddAxis(bindings_.stick.y, v);
    }
    // Only after the loop above, which gave these fingers their last hold or placement.
    std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });

    // A frame of no time keeps its drag for the next frame, so that no part of it is lost.
    if (const float dt = world_.UnscaledDeltaTime(); dt > 0) {
        if (!bindings_.look.x.empty()) {
            // Both axes are divided by the height, so equal distances turn equally either way. A
            // drag of a tenth of the height at a sensitivity of 10 in 0.05 s gives 20 units a
            // second.
            frame.AddAxis(bindings_.look.x, LookRate(lookX_ / screenHeight * lookSensitivity, dt));
        }
        if (!bindings_.look.y.empty()) {
            frame.AddAxis(bindings_.look.y,
                          LookRate(-lookY_ / screenHeight * lookSensitivity, dt) * world_.Get<Input>().LookYSign());
        }
        lookX_ = lookY_ = 0;
    }
}

}  // namespace holdout
