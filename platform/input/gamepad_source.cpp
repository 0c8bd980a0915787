/*
 * Turns controller events into virtual buttons, axes and menu clicks. The Handle methods only
 * store the state of each pad; Sample reads it once a frame and writes it into the frame, where
 * the axes of several pads add up. A press is latched until the next Sample, so a tap shorter than
 * a frame still counts. Menu clicks wait until the pads have all been read.
 */
#include "platform/input/gamepad_source.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/menu_buttons.h"

namespace holdout {

namespace {

size_t Index(GamepadAxis axis) { return static_cast<size_t>(axis); }
size_t Index(GamepadButton button) { return static_cast<size_t>(button); }

struct Stick {
    float x = 0, y = 0;
};

// Radial dead zone: the travel past it, rescaled to 0-1 and raised to curve, in the stick's
// direction.
Stick Shaped(float x, float y, float deadZone, float curve) {
    float length = std::sqrt(x * x + y * y);
    // Past this test the length is above 0 and the dead zone below 1, so neither division below is
    // by zero.
    if (length <= deadZone || deadZone >= 1) return {};
    // With a dead zone of 0.2 and a curve of 2, a stick at x 0.6, y 0 has a travel of 0.4 / 0.8 =
    // 0.5 and comes out as x 0.25. A corner can read longer than 1 (x and y both 1 give 1.41),
    // hence the cap.
    float travel = (std::min(length, 1.0f) - deadZone) / (1 - deadZone);
    float scale = std::pow(travel, std::max(curve, 1.0f)) / length;
    return {x * scale, y * scale};
}

}  // namespace

GamepadSource::GamepadSource(World& world, GamepadBindings bindings) : world_(world), bindings_(std::move(bindings)) {}

// The pointer holds only until pads_ next gains or loses a pad, so use it at once and do not keep
// it.
GamepadSource::Pad* GamepadSource::Find(int pad, bool create) {
    auto found = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == pad; });
    if (found != pads_.end()) return &*found;
    if (!create || pads_.size() >= kMaxPads) return nullptr;
    pads_.push_back(Pad{pad});
    return &pads_.back();
}

void GamepadSource::Handle(const GamepadAxisEvent& event) {
    // A value that is not finite leaves the axis as it was; clamp would let a NaN through.
    if (Pad* pad = Find(event.pad, true); pad && std::isfinite(event.value)) {
        pad->axes[Index(event.axis)] = std::clamp(event.value, -1.0f, 1.0f);
    }
}

void GamepadSource::Handle(const GamepadButtonEvent& event) {
    Pad* pad = Find(event.pad, true);
    if (!pad) return;
    size_t i = Index(event.button);
    pad->down[i] = event.down;
    // The release does not clear this, or a press and release between two samples would be lost.
    if (event.down) pad->pressedSinceSample[i] = true;
}

void GamepadSource::Remove(int pad) {
    std::erase_if(pads_, [&](const Pad& p) { return p.id == pad; });
}

void GamepadSource::SampleStick(InputFrame& frame, const StickBinding& stick, float x, float y) const {
    // Down the stick is positive; forward and up are positive on the axes.
    if (!stick.look) {
        Stick walk = Shaped(x, y, deadZone, 1);
        if (!stick.axes.x.empty()) frame.AddAxis(stick.axes.x, walk.x);
        if (!stick.axes.y.empty()) frame.AddAxis(stick.axes.y, -walk.y);
        return;
    }
    Stick look = Shaped(x, y, deadZone, lookCurve);
    if (!stick.axes.x.empty()) frame.AddAxis(stick.axes.x, look.x * lookRate);
    if (!stick.axes.y.empty()) frame.AddAxis(stick.axes.y, -look.y * lookRate * world_.Get<Input>().LookYSign());
}

void GamepadSource::Sample(InputFrame& frame) {
    std::vector<const MenuButtons*> menus;
    for (Pad& pad : pads_) {
        auto axis = [&](GamepadAxis a) { return pad.axes[Index(a)]; };
        auto button = [&](GamepadButton b) { return pad.down[Index(b)] || pad.pressedSinceSample[Index(b)]; };

        SampleStick(frame, bindings_.leftStick, axis(GamepadAxis::LeftX), axis(GamepadAxis::LeftY));
        SampleStick(frame, bindings_.rightStick, axis(GamepadAxis::RightX), axis(GamepadAxis::RightY));
        if (axis(GamepadAxis::RightTrigger) >= triggerHeld && !bindings_.rightTrigger.empty()) {
            frame.Hold(bindings_.rightTrigger);
        }
        if (axis(GamepadAxis::LeftTrigger) >= triggerHeld && !bindings_.leftTrigger.empty()) {
            frame.Hold(bindings_.leftTrigger);
        }
        for (const GamepadButtonBinding& binding : bindings_.buttons) {
            if (button(binding.button) && !binding.control.empty()) frame.Hold(binding.control);
        }
        for (const GamepadMenuButton& binding : bindings_.menuButtons) {
            // Bindings are compared by address, so two pads pressing the same one in a frame click
            // its menu once, not twice.
            const bool pending = std::find(menus.begin(), menus.end(), &binding.menu) != menus.end();
            if (pad.pressedSinceSample[Index(binding.button)] && !pending) menus.push_back(&binding.menu);
        }
        pad.pressedSinceSample.fill(false);
    }
    for (const MenuButtons* menu : menus) ClickFirstShown(world_, *menu);
}

}  // namespace holdout
