// The desktop's keyboard and mouse as the game binds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/input_bindings.h"
#include "game/flow/controls.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/keyboard_mouse_source.h"
#include "platform/ui/button.h"
#include "ui/click_counter.h"

namespace holdout::test {

using ::testing::ElementsAreArray;

// The keyboard and mouse as the game binds them.
std::unique_ptr<KeyboardMouseSource> GameKeys(World& world) {
    // Input must already be in the world when this is called.
    DeclareLookAxes(world.Get<Input>());
    return std::make_unique<KeyboardMouseSource>(world, GameInputBindings().keyboardMouse);
}

class Desktop : public ::testing::Test {
protected:
    World world;
    Input& input = world.Add<Input>();
    // Declared after input on purpose: GameKeys looks Input up in the world, and members are built
    // in the order they stand here.
    KeyboardMouseSource& keys = input.AddSource(GameKeys(world));
};

// Each key goes down for one frame and up for the next, and the second frame must leave its
// control at rest, so no case leans on the one before it.
TEST_F(Desktop, KeysMapToTheVirtualControls) {
    struct Case {
        const char* key;
        const char* control;
        float axis;  // 0: a button
    };
    const Case cases[] = {
        {"W", "Vertical", 1},   {"S", "Vertical", -1},    {"D", "Horizontal", 1}, {"A", "Horizontal", -1},
        {"Up", "Vertical", 1},  {"R", "ReloadButton", 0}, {"Z", "ZoomButton", 0}, {"E", "RightButton", 0},
        {"Q", "LeftButton", 0}, {"1", "Weapon1", 0},      {"5", "Weapon5", 0},
    };
    for (const Case& c : cases) {
        keys.Handle(KeyEvent{c.key, true});
        world.Frame(0.02f);
        // An axis is compared with its sign, so W and S are told apart although both drive the
        // same one.
        if (c.axis != 0) {
            EXPECT_EQ(input.GetAxis(c.control), c.axis) << c.key;
        } else {
            EXPECT_TRUE(input.GetButtonDown(c.control)) << c.key;
        }
        keys.Handle(KeyEvent{c.key, false});
        world.Frame(0.02f);
        EXPECT_EQ(input.GetAxis(c.control), 0) << c.key;
        EXPECT_FALSE(input.GetButton(c.control)) << c.key;
    }
    keys.Handle(KeyEvent{"w", true});
    keys.Handle(KeyEvent{"s", true});
    world.Frame(0.02f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0);  // opposite keys cancel
}

TEST_F(Desktop, MouseButtonsWheelAndMotion) {
    keys.Handle(MouseButtonEvent{MouseButton::Left, true});
    keys.Handle(MouseMotionEvent{30, -10});
    // Motions that arrive between two frames add up: 30 + 10 = 40 across and -10 + 0 = -10 down.
    keys.Handle(MouseMotionEvent{10, 0});
    keys.Handle(MouseWheelEvent{1});
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("AttackButton"));
    EXPECT_TRUE(input.GetButtonDown("RightButton"));
    // Rates over the frame's 0.02 s.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 40 * keys.mouseSensitivity / 0.02f);
    // The 10 counts are divided by the frame time because the axis is a speed; multiplied by the
    // step again, they give the same turn at any frame rate.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 10 * keys.mouseSensitivity / 0.02f);  // mouse up looks up

    keys.Handle(MouseButtonEvent{MouseButton::Right, true});
    // No event let the left button go, so it is still held in this frame, while the motion and the
    // wheel were used up by the last one.
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButton("AttackButton"));
    EXPECT_FALSE(input.GetButton("RightButton"));  // a wheel notch is one frame
    EXPECT_TRUE(input.GetButton("ZoomButton"));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST_F(Desktop, APressReleasedBetweenTwoFramesStillCountsForOneFrame) {
    keys.Handle(KeyEvent{"R", true});
    keys.Handle(KeyEvent{"R", false});
    keys.Handle(MouseButtonEvent{MouseButton::Left, true});
    keys.Handle(MouseButtonEvent{MouseButton::Left, false});
    // Both events of each button arrive before this frame, so looking only at the state at the
    // frame's start would miss the press.
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("ReloadButton"));
    EXPECT_TRUE(input.GetButtonDown("AttackButton"));
    // The press has had its one frame and must not stay behind as a held button.
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("ReloadButton"));
    EXPECT_FALSE(input.GetButton("AttackButton"));
}

// Each case is a screen's buttons; the one clicked (or none) follows.
TEST_F(Desktop, EscapeIsBackOnEveryScreenAndAPauseRequestOnlyPauses) {
    struct Case {
        std::vector<std::string> shown;
        const char* escape;  // clicked by Escape, "" for none
        const char* pause;   // clicked by a pause request
    };
    // Where several buttons are shown, Escape takes the one that leads a single step back: with
    // the settings open that is DoneButton, not ResumeGame. A pause request finds a target only in
    // the first row, so asking again while paused can't resume the match.
    const Case cases[] = {
        {{"PauseGame"}, "PauseGame", "PauseGame"},             // a running match
        {{"ResumeGame", "RestartGame"}, "ResumeGame", ""},     // paused
        {{"ResumeGame", "DoneButton"}, "DoneButton", ""},      // the settings panel open
        {{"SurvivalButton", "BackButton"}, "BackButton", ""},  // mode select
        {{"ButtonRestart", "ButtonExit"}, "ButtonExit", ""},   // results
        {{"StartButton", "ModeSelectButton"}, "", ""},         // the title
    };
    for (const Case& c : cases) {
        // A world of its own for each row, so that only the buttons of that screen can be found.
        World screen;
        Input& screenInput = screen.Add<Input>();
        auto& screenKeys = screenInput.AddSource(GameKeys(screen));
        std::vector<std::string> trace;
        for (const std::string& name : c.shown) {
            Object* button = screen.CreateObject(name);
            // Every button writes its object's name to the shared trace, so a click on the wrong
            // one shows up as well as a missing one.
            button->AddComponent<ClickCounter>()->trace = &trace;
            button->AddComponent<Button>()->onClick.listeners = {{button, "ClickCounter", "First"}};
        }
        screenKeys.Handle(KeyEvent{"Escape", true});
        screenKeys.Handle(KeyEvent{"Escape", true});  // a key repeat is not a second press
        screen.Frame(0.02f);
        // An empty name stands for no click at all, and the trace must then be empty. Otherwise it
        // must hold exactly one entry, which also catches a second click from the repeat.
        EXPECT_THAT(trace, ElementsAreArray(*c.escape ? std::vector<std::string>{std::string(c.escape) + ".First"}
                                                      : std::vector<std::string>{}))
            << c.shown.front();
        // Cleared so that the next check sees only what the pause request clicked. Escape is still
        // down at this point, and a key merely held must not click again in the second frame.
        trace.clear();
        screenKeys.RequestPause();
        screen.Frame(0.02f);
        EXPECT_THAT(trace, ElementsAreArray(*c.pause ? std::vector<std::string>{std::string(c.pause) + ".First"}
                                                     : std::vector<std::string>{}))
            << c.shown.front();
    }
}

}  // namespace holdout::test
