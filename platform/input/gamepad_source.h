#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/input/events.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_source.h"
#include "platform/input/look_rate.h"

namespace holdout {

class World;

// Game controllers on the virtual controls and menus as their bindings say: a walking stick
// past a dead zone, a looking stick past the dead zone and through a response curve (so small
// corrections stay small), triggers and buttons that hold virtual buttons, and menu buttons
// that click the first of their menu buttons on screen. Every plugged-in pad drives the same
// controls.
class GamepadSource : public InputSource {
public:
    static constexpr size_t kMaxPads = 8;  // further pads are ignored

    GamepadSource(World& world, GamepadBindings bindings);

    // Stick travel from the centre that counts as rest, 0-1: a worn stick that does not come
    // back to the centre would otherwise walk (any walking input is full speed) or drift the view.
    float deadZone = 0.2f;
    float lookCurve = 2;                        // look response exponent past the dead zone, >= 1 (1: straight)
    float lookRate = kLookUnitsPerStickSecond;  // look units per second at full travel
    float triggerHeld = 0.5f;                   // trigger travel that holds its button, 0-1

    void Handle(const GamepadAxisEvent& event);
    void Handle(const GamepadButtonEvent& event);
    // The pad was unplugged: whatever it held is let go.
    void Remove(int pad);

    void Sample(InputFrame& frame) override;

private:
    static constexpr size_t kAxes = 6;
    static constexpr size_t kButtons = kGamepadButtons;
    struct Pad {
        int id = 0;
        std::array<float, kAxes> axes{};
        std::array<bool, kButtons> down{};
        std::array<bool, kButtons> pressedSinceSample{};
    };
    Pad* Find(int pad, bool create);
    void SampleStick(InputFrame& frame, const StickBinding& stick, float x, float y) const;

    World& world_;
    GamepadBindings bindings_;
    std::vector<Pad> pads_;
};

}  // namespace holdout
