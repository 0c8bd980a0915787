// Game controllers as the game binds them.
#include <gtest/gtest.h>

#include "app/input_bindings.h"
#include "game/flow/controls.h"
#include "platform/core/world.h"
#include "platform/input/gamepad_source.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "ui/click_counter.h"

namespace holdout::test {

// Game controllers as the game binds them.
class Gamepad : public ::testing::Test {
protected:
    // The members are built in the order they are declared, so the input and its gamepad source
    // already exist when this body declares the look axes.
    Gamepad() { DeclareLookAxes(input); }
    // Pad 7 stands in wherever one controller is enough; a test about two controllers passes
    // another number.
    void Axis(GamepadAxis axis, float value, int pad = 7) { source.Handle(GamepadAxisEvent{pad, axis, value}); }
    void Press(GamepadButton button, bool down, int pad = 7) { source.Handle(GamepadButtonEvent{pad, button, down}); }

    World world;
    Input& input = world.Add<Input>();
    GamepadSource& source = input.AddSource(std::make_unique<GamepadSource>(world, GameInputBindings().gamepad));
};

TEST_F(Gamepad, SticksWalkAndLookPastTheDeadZoneAndTheLookFollowsItsCurve) {
    Axis(GamepadAxis::LeftX, 0.15f);  // a worn stick resting off centre
    // Just inside the dead zone of 0.2, on the negative side, so the zone has to work on the size
    // of the value and not on its sign.
    Axis(GamepadAxis::RightY, -0.19f);
    world.Frame(0.02f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0);

    Axis(GamepadAxis::LeftX, 0);
    Axis(GamepadAxis::LeftY, -1);     // pushed away: forward
    Axis(GamepadAxis::RightX, 0.6f);  // half the travel past the dead zone of 0.2
    Axis(GamepadAxis::RightY, 0);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
    // The dead zone is cut off and the rest stretched to the full range: (0.6 - 0.2) / (1 - 0.2) =
    // 0.5, which squared gives 0.25.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 0.25f * source.lookRate, 1e-4)
        << "squared: half the travel, a quarter of the rate";

    // Full travel gives the whole rate, and the minus sign must survive the squaring.
    Axis(GamepadAxis::RightX, -1);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -source.lookRate);
}

TEST_F(Gamepad, TriggersFaceAndShoulderButtonsHoldTheirControls) {
    struct Case {
        GamepadAxis trigger;
        GamepadButton button;
        bool isTrigger;
        const char* control;
    };
    // Each row fills either the trigger or the button; the other is an empty value that isTrigger
    // keeps from being read.
    const Case cases[] = {
        {GamepadAxis::RightTrigger, {}, true, "AttackButton"},
        {GamepadAxis::LeftTrigger, {}, true, "ZoomButton"},
        {{}, GamepadButton::West, false, "ReloadButton"},
        {{}, GamepadButton::RightShoulder, false, "RightButton"},
        {{}, GamepadButton::LeftShoulder, false, "LeftButton"},
    };
    for (const Case& c : cases) {
        if (c.isTrigger) {
            Axis(c.trigger, 0.4f);
            world.Frame(0.02f);
            EXPECT_FALSE(input.GetButton(c.control)) << c.control << ": pulled less than half way";
            Axis(c.trigger, 0.9f);
        } else {
            Press(c.button, true);
        }
        // GetButtonDown is asked right after the first frame that sees the press, before another
        // frame can turn it into a plain hold.
        world.Frame(0.02f);
        EXPECT_TRUE(input.GetButtonDown(c.control)) << c.control;
        if (c.isTrigger) {
            Axis(c.trigger, 0);
        } else {
            Press(c.button, false);
        }
        world.Frame(0.02f);
        EXPECT_FALSE(input.GetButton(c.control)) << c.control;
    }
}

TEST_F(Gamepad, StartPausesOrResumesAndAnUnpluggedPadLetsGo) {
    std::vector<std::string> trace;
    Object* pause = world.CreateObject("PauseGame");
    pause->AddComponent<ClickCounter>()->trace = &trace;
    // The source is given no link to this button. Start has to reach it through the object's name,
    // and the counter then writes "PauseGame.First" to the trace.
    pause->AddComponent<Button>()->onClick.listeners = {{pause, "ClickCounter", "First"}};
    Press(GamepadButton::Start, true);
    Press(GamepadButton::Start, false);  // between two frames: still one press
    world.Frame(0.02f);
    EXPECT_EQ(trace, std::vector<std::string>{"PauseGame.First"});

    Press(GamepadButton::West, true);
    // Two pads hold the same control, so removing pad 7 must drop only its own share: its stick
    // falls back to 0 while pad 8 keeps the reload button down.
    Press(GamepadButton::West, true, 8);
    Axis(GamepadAxis::LeftX, 1);
    source.Remove(7);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButton("ReloadButton")) << "the other pad still holds it";
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
    source.Remove(8);
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("ReloadButton"));
}

}  // namespace holdout::test
