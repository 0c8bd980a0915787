/*
 * Turns SDL's controller events into the platform's own gamepad events and passes them to the
 * desktop controls. State owns the open pads: an added event opens one, a removed event closes it,
 * and the destructor closes the rest. Axis and button events go through the two mapping functions
 * and carry SDL's instance id, the same id that a removal reports.
 */
#include "platform/render/gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/desktop_controls.h"

namespace holdout {

namespace {

constexpr float kStickTravel = 32767;  // SDL's axis values run -32768..32767, triggers 0..32767

// Returns false for an axis with no counterpart and leaves out unset, so the caller must test the
// result before reading it. ToButton works the same way.
bool ToAxis(Uint8 axis, GamepadAxis& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
        default: return false;
    }
}

// SDL names the face buttons after an Xbox pad's letters: A south, B east, X west, Y north.
bool ToButton(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_GUIDE: out = GamepadButton::Guide; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
        default: return false;
    }
}

}  // namespace

// Holds SDL's types out of the header. It keeps only a reference to the log, which must therefore
// outlive the Gamepads object, and it owns one SDL reference for each entry in pads.
struct Gamepads::State {
    Log& log;
    bool started = false;
    std::vector<SDL_GameController*> pads;

    explicit State(Log& l) : log(l) {}

    // Takes a device index, which is a position in SDL's current device list and can shift as pads
    // come and go. The instance id read from the opened pad is what identifies it from then on.
    void Open(int deviceIndex) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) {
            log.Warning(std::string("input: a gamepad cannot be opened: ") + SDL_GetError());
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // SDL announces a pad it already told of again after a re-scan.
        if (std::any_of(pads.begin(), pads.end(), [&](SDL_GameController* p) { return Id(p) == id; })) {
            // Opening an already open controller gives the same pad with its reference count
            // raised, so this close drops only the extra reference and the pad in the list stays
            // open.
            SDL_GameControllerClose(pad);
            return;
        }
        pads.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        log.Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
    }

    // An id not in the list is ignored, as happens for a pad that failed to open.
    void Close(SDL_JoystickID id) {
        auto found = std::find_if(pads.begin(), pads.end(), [&](SDL_GameController* p) { return Id(p) == id; });
        if (found == pads.end()) return;
        SDL_GameControllerClose(*found);
        pads.erase(found);
        log.Info("input: gamepad disconnected");
    }

    static SDL_JoystickID Id(SDL_GameController* pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
};

Gamepads::Gamepads(Log& log) : state_(std::make_unique<State>(log)) {
    // SDL returns 0 on success. The result is kept because SDL counts starts of a subsystem, and
    // the destructor may only undo a start that succeeded.
    state_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!state_->started) log.Warning(std::string("input: no gamepads: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
    // Pads are closed while the subsystem that owns them still runs, so this loop must stay ahead
    // of the quit.
    for (SDL_GameController* pad : state_->pads) SDL_GameControllerClose(pad);
    if (state_->started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::Count() const { return static_cast<int>(state_->pads.size()); }

bool Gamepads::Handle(const SDL_Event& event, DesktopControls& controls) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            state_->Open(event.cdevice.which);  // a device index here
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            state_->Close(event.cdevice.which);  // an instance id here
            // Told even when no open pad had this id. The close comes first, so Count() has
            // already dropped by the time the controls hear of it.
            controls.GamepadRemoved(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            GamepadAxis axis;
            if (ToAxis(event.caxis.axis, axis)) {
                // The negative side reaches one step further than the positive: -32768 / 32767 is
                // just below -1 and is raised to -1, while 32767 gives exactly 1.
                float value = std::max(static_cast<float>(event.caxis.value) / kStickTravel, -1.0f);
                controls.Handle(GamepadAxisEvent{event.caxis.which, axis, value});
            }
            // An axis without a mapping is still a controller's event, so it counts as taken
            // though nothing was passed on.
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button;
            if (ToButton(event.cbutton.button, button)) {
                controls.Handle(
                    GamepadButtonEvent{event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN});
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace holdout
