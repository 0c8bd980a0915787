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
    if (length <= deadZone || deadZone >= 1) return {};
    float travel = (std::min(length, 1.0f) - deadZone) / (1 - deadZone);
    float scale = std::pow(travel, std::max(curve, 1.0f)) / length;
    return {x * scale, y * scale};
}

}  // namespace

GamepadSource::GamepadSource(World& world) : world_(world) {}

GamepadSource::Pad* GamepadSource::Find(int pad, bool create) {
    auto found = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == pad; });
    if (found != pads_.end()) return &*found;
    if (!create || pads_.size() >= kMaxPads) return nullptr;
    pads_.push_back(Pad{pad});
    return &pads_.back();
}

void GamepadSource::Handle(const GamepadAxisEvent& event) {
    if (Pad* pad = Find(event.pad, true); pad && std::isfinite(event.value)) {
        pad->axes[Index(event.axis)] = std::clamp(event.value, -1.0f, 1.0f);
    }
}

void GamepadSource::Handle(const GamepadButtonEvent& event) {
    Pad* pad = Find(event.pad, true);
    if (!pad) return;
    size_t i = Index(event.button);
    pad->down[i] = event.down;
    if (event.down) pad->pressedSinceSample[i] = true;
}

void GamepadSource::Remove(int pad) {
    std::erase_if(pads_, [&](const Pad& p) { return p.id == pad; });
}

void GamepadSource::Sample(InputFrame& frame) {
    const float lookYSign = world_.Get<Input>().LookYSign();
    bool start = false;
    for (Pad& pad : pads_) {
        auto axis = [&](GamepadAxis a) { return pad.axes[Index(a)]; };
        auto button = [&](GamepadButton b) { return pad.down[Index(b)] || pad.pressedSinceSample[Index(b)]; };

        Stick walk = Shaped(axis(GamepadAxis::LeftX), axis(GamepadAxis::LeftY), deadZone, 1);
        frame.AddAxis(controls::kHorizontal, walk.x);
        frame.AddAxis(controls::kVertical, -walk.y);
        Stick look = Shaped(axis(GamepadAxis::RightX), axis(GamepadAxis::RightY), deadZone, lookCurve);
        frame.AddAxis(controls::kMouseX, look.x * lookRate);
        frame.AddAxis(controls::kMouseY, -look.y * lookRate * lookYSign);

        if (axis(GamepadAxis::RightTrigger) >= triggerHeld) frame.Hold(controls::kAttackButton);
        if (axis(GamepadAxis::LeftTrigger) >= triggerHeld) frame.Hold(controls::kZoomButton);
        if (button(GamepadButton::West)) frame.Hold(controls::kReloadButton);
        if (button(GamepadButton::RightShoulder)) frame.Hold(controls::kRightButton);
        if (button(GamepadButton::LeftShoulder)) frame.Hold(controls::kLeftButton);
        start = start || pad.pressedSinceSample[Index(GamepadButton::Start)];
        pad.pressedSinceSample.fill(false);
    }
    if (start) ClickFirstShown(world_, startButtons);
}

}  // namespace holdout
