// The look axes mean the same from every device: one look speed, one turn.
#include <gtest/gtest.h>

#include <functional>

#include "app/input_bindings.h"
#include "fixtures/held_input.h"
#include "game/flow/controls.h"
#include "platform/core/world.h"
#include "platform/input/gamepad_source.h"
#include "platform/input/input.h"
#include "platform/input/keyboard_mouse_source.h"
#include "platform/input/touch_source.h"
#include "platform/ui/gui.h"

namespace holdout::test {

namespace {

// Every device as the game binds it.
struct Devices {
    World world;
    Input& input = world.Add<Input>();
    Gui& gui = world.Add<Gui>();
    InputBindings bindings = GameInputBindings();
    KeyboardMouseSource& keys = input.AddSource(std::make_unique<KeyboardMouseSource>(world, bindings.keyboardMouse));
    TouchSource& touch = input.AddSource(std::make_unique<TouchSource>(world, bindings.touch));
    GamepadSource& pad = input.AddSource(std::make_unique<GamepadSource>(world, bindings.gamepad));
    Devices() {
        gui.SetScreenSize(1280, 720);
        DeclareLookAxes(input);
    }
};

// The turn of the look axes over a third of a second at fps frames a second, in look units
// (the player turns rotateSpeed degrees for each): the sum of rate times step, as the
// player's movement adds it up. move(frames) feeds one frame's share of the motion.
struct Turn {
    double x = 0, y = 0;
};
Turn TurnOver(Devices& d, int fps, const std::function<void(int frames)>& move) {
    const int frames = fps / 3;
    const float dt = 1.0f / static_cast<float>(fps);
    Turn turn;
    for (int i = 0; i < frames; ++i) {
        move(frames);
        d.world.Frame(dt);
        turn.x += d.input.GetAxis("Mouse X") * dt;
        turn.y += d.input.GetAxis("Mouse Y") * dt;
    }
    return turn;
}

}  // namespace

TEST(LookScale, MouseCountsScreenDragsAndStickTimeTurnAlikeAtAnyFrameRate) {
    // Five look units each: 600 counts, half the screen's height, a third of a second held over.
    for (int fps : {30, 144}) {
        SCOPED_TRACE(fps);
        Devices mouse;
        Turn m = TurnOver(mouse, fps, [&](int frames) {
            mouse.keys.Handle(MouseMotionEvent{600.0f / static_cast<float>(frames), 0});
        });
        EXPECT_NEAR(m.x, 5, 1e-3);

        Devices touch;
        float y = 500;
        touch.touch.Handle(TouchEvent{1, TouchPhase::Down, 0.7f, y / 720});
        Turn t = TurnOver(touch, fps, [&](int frames) {
            y -= 360.0f / static_cast<float>(frames);  // dragged up: looks up
            touch.touch.Handle(TouchEvent{1, TouchPhase::Move, 0.7f, y / 720});
        });
        EXPECT_NEAR(t.y, 5, 1e-3);

        Devices stick;
        stick.pad.Handle(GamepadAxisEvent{0, GamepadAxis::RightX, 1});
        Turn s = TurnOver(stick, fps, [](int) {});
        EXPECT_NEAR(s.x, 5, 1e-3);
    }
}

TEST(LookScale, InvertLookTurnsEveryHeldDeviceButNotOtherSources) {
    Devices d;
    d.input.invertLook = true;
    d.keys.Handle(MouseMotionEvent{0, -12});                      // mouse up
    d.touch.Handle(TouchEvent{1, TouchPhase::Down, 0.7f, 0.5f});  // drag up
    d.touch.Handle(TouchEvent{1, TouchPhase::Move, 0.7f, 0.4f});
    d.pad.Handle(GamepadAxisEvent{0, GamepadAxis::RightY, -1});  // stick up
    d.world.Frame(0.02f);
    const float up = 12 * d.keys.mouseSensitivity / 0.02f + 72.0f / 720 * d.touch.lookSensitivity / 0.02f +
                     d.pad.lookRate;
    EXPECT_NEAR(d.input.GetAxis("Mouse Y"), -up, 1e-2);

    d.input.AddSource(std::make_unique<HeldInput>()).Set("Mouse Y", 1);  // a script
    d.world.Frame(0.02f);
    EXPECT_NEAR(d.input.GetAxis("Mouse Y"), 1 - d.pad.lookRate, 1e-4) << "the stick is still up";
}

}  // namespace holdout::test
