#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/controls.h"
#include "platform/input/events.h"
#include "platform/input/input_source.h"

namespace holdout {

class World;

// Game controllers on the virtual controls: left stick -> "Horizontal"/"Vertical", right stick
// -> "Mouse X"/"Mouse Y" (past a dead zone and through a response curve, so small corrections
// stay small), right trigger -> "AttackButton", left trigger -> "ZoomButton", west face button
// -> "ReloadButton", right / left shoulder -> "RightButton" / "LeftButton", Start -> a click on
// the first of startButtons on screen. Every plugged-in pad drives the same controls.
class GamepadSource : public InputSource {
public:
    static constexpr size_t kMaxPads = 8;  // further pads are ignored

    explicit GamepadSource(World& world);

    // Stick travel from the centre that counts as rest, 0-1: a worn stick that does not come
    // back to the centre would otherwise walk (any walking input is full speed) or drift the view.
    float deadZone = 0.2f;
    float lookCurve = 2;  // look response exponent past the dead zone, >= 1 (1: straight)
    float lookRate = controls::kLookUnitsPerStickSecond;  // look units per second at full travel
    float triggerHeld = 0.5f;  // trigger travel that holds its button, 0-1
    std::vector<std::string> startButtons{"ResumeGame", "PauseGame"};

    void Handle(const GamepadAxisEvent& event);
    void Handle(const GamepadButtonEvent& event);
    // The pad was unplugged: whatever it held is let go.
    void Remove(int pad);

    void Sample(InputFrame& frame) override;

private:
    static constexpr size_t kAxes = 6;
    static constexpr size_t kButtons = 4;
    struct Pad {
        int id = 0;
        std::array<float, kAxes> axes{};
        std::array<bool, kButtons> down{};
        std::array<bool, kButtons> pressedSinceSample{};
    };
    Pad* Find(int pad, bool create);

    World& world_;
    std::vector<Pad> pads_;
};

}  // namespace holdout
