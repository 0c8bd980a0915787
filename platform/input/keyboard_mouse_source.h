#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/controls.h"
#include "platform/input/events.h"
#include "platform/input/input_source.h"

namespace holdout {

class World;

// The desktop controls, keys named by their place on the keyboard (see KeyEvent): W/A/S/D (or
// the arrow keys) -> "Vertical"/"Horizontal", captured mouse motion -> "Mouse X"/"Mouse Y",
// left button -> "AttackButton", R -> "ReloadButton", right button or Z -> "ZoomButton",
// E / Q or the wheel -> "RightButton" / "LeftButton", 1-5 -> "Weapon1"-"Weapon5", Escape -> a
// click on the first menu button of escapeButtons on screen. The window feeds it mouse events
// only while the mouse is captured; otherwise the mouse works the on-screen controls
// (TouchSource). A key pressed and released between two frames still counts as held for one
// frame.
class KeyboardMouseSource : public InputSource {
public:
    static constexpr size_t kMaxKeysDown = 32;

    explicit KeyboardMouseSource(World& world);

    float mouseSensitivity = controls::kLookUnitsPerMouseCount;  // look units per count, > 0
    // Escape clicks the first of these buttons that is on screen: it closes the settings
    // panel, resumes or pauses the match, and is Back on the mode-select and results screens.
    std::vector<std::string> escapeButtons{"DoneButton", "ResumeGame", "PauseGame", "BackButton", "ButtonExit"};
    // RequestPause clicks the first of these on screen: a running match pauses, a paused one stays.
    std::vector<std::string> pauseButtons{"PauseGame"};

    void Handle(const KeyEvent& event);
    void Handle(const MouseButtonEvent& event);
    void Handle(const MouseMotionEvent& event);
    void Handle(const MouseWheelEvent& event);
    // At the next frame, as if the pause button were tapped (the window lost the focus).
    void RequestPause() { pausePending_ = true; }

    void Sample(InputFrame& frame) override;

private:
    bool Active(std::string_view key) const;  // down now or since the last frame

    World& world_;
    std::vector<std::string> keysDown_;  // lower case
    std::vector<std::string> keysPressedSinceSample_;
    bool mouseDown_[3] = {false, false, false};
    bool mousePressedSinceSample_[3] = {false, false, false};
    float motionX_ = 0, motionY_ = 0;  // pixels not yet given as a look rate
    float wheel_ = 0;                  // notches since the last frame
    bool escapePending_ = false;
    bool pausePending_ = false;
};

}  // namespace holdout
