#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"
#include "platform/input/input_source.h"

namespace holdout {

class World;
class Button;
class Slider;

// Sees everything the input sources do to the game: each UI click and slider change as it is
// made, then each frame's buttons and axes once every source has sampled. A recording is one.
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void Clicking(const Button& button) = 0;   // just before a click that fires
    virtual void SliderSet(const Slider& slider) = 0;  // after the change
    virtual void Sampled(const InputFrame& frame) = 0;
};

// The touch-control layer: named virtual buttons and axes, sampled from every input source
// once at the start of each frame, so every component sees the same values all frame.
class Input : public System {
public:
    explicit Input(World& world);

    // Sources stay until the world goes; a bot plugs in here like any other.
    template <class S>
    S& AddSource(std::unique_ptr<S> source) {
        S& raw = *source;
        sources_.push_back(std::move(source));
        return raw;
    }

    bool GetButton(std::string_view button) const { return current_.Held(button); }  // held
    bool GetButtonDown(std::string_view button) const {                              // pressed this frame
        return current_.Held(button) && !previous_.Held(button);
    }
    bool GetButtonUp(std::string_view button) const {  // released this frame
        return !current_.Held(button) && previous_.Held(button);
    }
    // -1..1, except the rate axes, which are not limited.
    float GetAxis(std::string_view axis) const;

    // The axes that are turning rates (look_rate.h), as the game declares them.
    std::vector<std::string> rateAxes;

    // The player's invert-look choice: the devices a person holds (keyboard and mouse, touch,
    // gamepad) then turn their up-looking axis the other way. Scripts and the bot are never inverted.
    bool invertLook = false;
    float LookYSign() const { return invertLook ? -1.0f : 1.0f; }

    // The on-screen controls (virtual buttons and sticks) are being arranged: a finger moves
    // the control it comes down on, or sizes it by its corner handle, instead of pressing it.
    bool arrangingControls = false;
    // How opaque the on-screen controls are drawn, 0-1: a share of their own colours' alpha.
    float controlsOpacity = 1;

    // What a tap does to a UI button or slider. Sources act on the UI only through these,
    // while they sample, so that the observer sees every action. Click returns whether the
    // button fired (see Button::Click).
    bool Click(Button& button);
    void SetSliderValue(Slider& slider, float value);
    void SetSliderFraction(Slider& slider, float fraction);

    // One observer at a time; null detaches. It must outlive its attachment.
    void SetObserver(InputObserver* observer) { observer_ = observer; }

    void BeginFrame() override;

private:
    std::vector<std::unique_ptr<InputSource>> sources_;
    InputFrame current_;
    InputFrame previous_;
    InputObserver* observer_ = nullptr;
};

}  // namespace holdout
