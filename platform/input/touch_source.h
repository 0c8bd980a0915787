#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/input/events.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_source.h"
#include "platform/input/look_rate.h"
#include "platform/ui/screen_rect.h"

namespace holdout {

class World;
class Button;
class Slider;

// The on-screen controls, for fingers (or the mouse while it is not captured). A finger that
// comes down on a UI Button clicks it when it lifts inside it; on a Slider, drags it; on a
// VirtualButton, holds that button until it lifts; on a TouchStick (or, in a scene without
// one, in the stick area), becomes the left stick (the bindings' stick axes, centred where it
// came down); elsewhere on the right half of the screen, turns the view by its drag (the
// bindings' look axes). While the controls are being arranged (Input::arrangingControls), a
// finger on a virtual button or a stick drags it about instead, or on its corner handle sizes
// it about its centre; buttons and sliders work as ever and other fingers do nothing.
// Later-created UI objects lie on top. Clicks, drags and arranging take effect when the frame
// samples its input, not while the window hands over events.
class TouchSource : public InputSource {
public:
    static constexpr size_t kMaxFingers = 10;  // further fingers are ignored
    static constexpr size_t kMaxPendingClicks = 16;
    static constexpr float kHandlePixels = 40;       // reference pixels: a corner handle's side
    static constexpr float kMinControlPixels = 48;   // reference pixels: the smallest a control is sized to
    static constexpr float kMaxControlPixels = 420;  // the largest

    // The corner handle of a control laid out in rect, on a screen screenHeight pixels high:
    // a square on its bottom-right corner.
    static ScreenRect ResizeHandle(ScreenRect rect, float screenHeight);

    TouchSource(World& world, TouchBindings bindings);

    // Without a TouchStick in the scene: where the stick is, in fractions 0-1 of the window,
    // and how far it goes for full deflection, in screen heights (> 0).
    ScreenRect stickArea{0, 0.35f, 0.4f, 0.65f};
    float stickRadius = 0.15f;
    float lookSensitivity = kLookUnitsPerScreenHeight;  // look units per screen height dragged
    // Whether the on-screen controls (virtual buttons and the stick) are drawn. The desktop
    // hides them while the keyboard and mouse are in use; fingers work them either way.
    bool controlsShown = true;

    void Handle(const TouchEvent& event);
    void Sample(InputFrame& frame) override;
    // Whether a finger that came down on the button is down and over it still: lifting it
    // now would click, so the button shows pressed.
    bool Pressing(const Button& button) const;

private:
    enum class Role { Tap, Drag, Hold, Stick, Look, Move, Resize };
    // A control's place when a finger took hold of it to arrange it.
    struct Placed {
        float offsetX = 0, offsetY = 0, width = 0, height = 0;  // reference pixels
        float centreX = 0, centreY = 0;                         // screen pixels
    };
    struct Finger {
        int64_t id = 0;
        Role role = Role::Look;
        float x = 0, y = 0;              // pixels, now
        float originX = 0, originY = 0;  // pixels, where it came down
        Ref<Button> button;              // Tap
        Ref<Slider> slider;              // Drag
        std::string virtualButton;       // Hold
        float stickRadius = 0;           // Stick: pixels for full deflection
        ObjectRef control;               // Move, Resize
        Placed placed;                   // Move, Resize
        bool sampled = false;            // a frame has seen it
        bool lifted = false;             // kept only until a frame has seen it
    };
    void Down(Finger finger);
    // While the controls are being arranged: the finger takes the control it came down on, to
    // move it or, on its handle, to size it; false when it came down on none.
    bool TakeControl(Finger& finger);
    void DragSlider(const Finger& finger);
    void Arrange(const Finger& finger);

    World& world_;
    TouchBindings bindings_;
    std::vector<Finger> fingers_;
    std::vector<Ref<Button>> pendingClicks_;
    std::vector<std::pair<Ref<Slider>, float>> pendingSlides_;  // the latest fraction per slider
    float lookX_ = 0, lookY_ = 0;                               // pixels dragged, not yet given as a look rate
};

}  // namespace holdout
