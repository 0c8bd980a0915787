// What SDL hands the window reaches the virtual controls: window events, keys by their place,
// and game controllers plugged in while the game runs (SDL's virtual joystick stands in for one).
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/window.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "render/window_bindings.h"
#include "ui/click_counter.h"

namespace holdout::test {

// A window and a world with only input and GUI, joined by the test bindings. No renderer is added,
// as the tests read the controls and never a pixel.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // The offscreen window never has the focus; a real game ignores pads in the background.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::string error;
        WindowOptions options;
        options.width = 320;
        options.height = 180;
        options.vsync = false;
        window = Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        world.GetLog().SetEcho(false);
        world.Add<Input>();
        world.Add<Gui>();
        window->Attach(world, WindowTestBindings());
    }
    // Polls before the world's frame, so that what a test has just pushed to SDL is already in the
    // controls when the frame ends.
    void Frame() {
        window->PollEvents();
        world.Frame(0.02f);
    }
    Input& input() { return world.Get<Input>(); }

    std::unique_ptr<Window> window;  // before the world: it goes last
    World world;
};

TEST_F(WindowInput, LosingTheFocusOpensThePauseMenu) {
    std::vector<std::string> trace;
    Object* pause = world.CreateObject("PauseGame");
    pause->AddComponent<ClickCounter>()->trace = &trace;
    // The bindings' pause menu names this object, so a pause request clicks its button, and the
    // counter writes the click to the trace.
    pause->AddComponent<Button>()->onClick.listeners = {{pause, "ClickCounter", "First"}};
    Frame();
    ASSERT_TRUE(trace.empty());

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a negative
    // number on failure.
    ASSERT_EQ(SDL_PushEvent(&focus), 1) << SDL_GetError();
    Frame();
    EXPECT_EQ(trace, std::vector<std::string>{"PauseGame.First"});
}

TEST_F(WindowInput, KeysAreBoundByTheirPlaceNotByTheLetterTheLayoutGivesThem) {
    // On a French keyboard the key where W sits types a Z.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    // The scancode is the key's place and the sym what the layout types there. Both W and Z are
    // bound, so a lookup by sym would press ZoomButton and leave Vertical at 0.
    key.key.keysym.scancode = SDL_SCANCODE_W;
    key.key.keysym.sym = SDLK_z;
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    Frame();
    EXPECT_EQ(input().GetAxis("Vertical"), 1);
    EXPECT_FALSE(input().GetButton("ZoomButton"));

    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    Frame();
    EXPECT_EQ(input().GetAxis("Vertical"), 0);
}

TEST_F(WindowInput, AGamepadPluggedInWhileRunningDrivesTheControlsUntilUnplugged) {
    SDL_VirtualJoystickDesc pad{};
    // SDL refuses a description whose version does not match its own.
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // One axis and one button for each that a controller has, so the SDL_CONTROLLER_ constants
    // serve as indices below.
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    int device = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device, 0) << SDL_GetError();
    Frame();  // plugged in
    // Finds only joysticks that are already open, so a result here proves that polling opened the
    // pad. The device index is turned into an instance ID for the lookup.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_TRUE(joystick) << "the window opened the pad as a game controller";

    // SDL's vertical axis is negative away from the player, while Vertical is expected at +1. The
    // values set here take effect at SDL's next joystick update, during the polling in Frame.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
    Frame();
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 1);
    EXPECT_GT(input().GetAxis("Mouse X"), 0);
    EXPECT_TRUE(input().GetButton("AttackButton"));
    EXPECT_TRUE(input().GetButton("ReloadButton"));
    EXPECT_TRUE(input().GetButton("RightButton"));

    // Only one of the two held buttons is let go, so the other must stay down.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_RELEASED);
    Frame();
    EXPECT_FALSE(input().GetButton("RightButton"));
    EXPECT_TRUE(input().GetButton("ReloadButton"));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    // The test releases nothing first, so the controls can return to rest only through the
    // unplugging.
    Frame();  // unplugged with the stick over and the buttons held
    EXPECT_EQ(input().GetAxis("Vertical"), 0);
    EXPECT_FALSE(input().GetButton("ReloadButton"));
    EXPECT_FALSE(input().GetButton("AttackButton"));
}

}  // namespace holdout::test
