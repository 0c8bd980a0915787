#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/events.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_source.h"
#include "platform/input/look_rate.h"

namespace holdout {

class World;

// The desktop's keys, named by their place on the keyboard (see KeyEvent), and the mouse, on
// the virtual controls and menus as its bindings say: keys hold buttons or push axes, mouse
// buttons and wheel turns hold buttons, captured mouse motion turns the look axes, and menu
// keys click the first of their menu buttons on screen. The window feeds it mouse events only
// while the mouse is captured; otherwise the mouse works the on-screen controls (TouchSource).
// A key pressed and released between two frames still counts as held for one frame.
class KeyboardMouseSource : public InputSource {
public:
    static constexpr size_t kMaxKeysDown = 32;

    KeyboardMouseSource(World& world, KeyboardMouseBindings bindings);

    float mouseSensitivity = kLookUnitsPerMouseCount;  // look units per count, > 0

    void Handle(const KeyEvent& event);
    void Handle(const MouseButtonEvent& event);
    void Handle(const MouseMotionEvent& event);
    void Handle(const MouseWheelEvent& event);
    // At the next frame, a click on the first of the bindings' pause menu on screen (the
    // window lost the focus).
    void RequestPause() { pausePending_ = true; }

    void Sample(InputFrame& frame) override;

private:
    bool Active(std::string_view key) const;  // down now or since the last frame

    World& world_;
    KeyboardMouseBindings bindings_;     // keys in lower case
    std::vector<std::string> keysDown_;  // lower case
    std::vector<std::string> keysPressedSinceSample_;
    std::vector<const MenuButtons*> menusPending_;  // menu keys pressed since the last frame
    bool mouseDown_[3] = {false, false, false};
    bool mousePressedSinceSample_[3] = {false, false, false};
    float motionX_ = 0, motionY_ = 0;  // pixels not yet given as a look rate
    float wheel_ = 0;                  // notches since the last frame
    bool pausePending_ = false;
};

}  // namespace holdout
