/*
 * Feeds key, mouse and wheel events to the desktop source and checks which virtual controls they
 * move. Handle takes the events between frames and world.Frame turns what has gathered into one
 * frame of input, which the tests then read from Input. Escape differs from the other keys, since
 * it clicks a menu button on screen and shows up in a ClickCounter trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/keyboard_mouse_source.h"
#include "platform/ui/button.h"
#include "ui/click_counter.h"

namespace holdout::test {

using ::testing::ElementsAre;

class Desktop : public ::testing::Test {
protected:
    World world;
    Input& input = world.Add<Input>();
    KeyboardMouseSource& keys = input.AddSource(std::make_unique<KeyboardMouseSource>(world));
};

TEST_F(Desktop, KeysMapToTheVirtualControls) {
    struct Case {
        const char* key;
        const char* control;
        float axis;  // 0: a button
    };
    const Case cases[] = {
        {"W", "Vertical", 1},      {"S", "Vertical", -1},       {"D", "Horizontal", 1},
        {"A", "Horizontal", -1},   {"Up", "Vertical", 1},       {"R", "ReloadButton", 0},
        {"Z", "ZoomButton", 0},    {"E", "RightButton", 0},     {"Q", "LeftButton", 0},
    };
    for (const Case& c : cases) {
        keys.Handle(KeyEvent{c.key, true});
        world.Frame(0.02f);
        if (c.axis != 0) {
            EXPECT_EQ(input.GetAxis(c.control), c.axis) << c.key;
        } else {
            EXPECT_TRUE(input.GetButtonDown(c.control)) << c.key;
        }
        // The key is let go before the next case because cases share controls: "W" still held
        // would cancel "S" on "Vertical".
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
    // Motion between two frames adds up: 30 + 10 = 40 across and -10 + 0 = -10 down, whose sign is
    // then turned so that moving up is positive.
    keys.Handle(MouseMotionEvent{30, -10});
    keys.Handle(MouseMotionEvent{10, 0});
    // One notch acts as "RightButton", the control that "E" also presses.
    keys.Handle(MouseWheelEvent{1});
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("AttackButton"));
    EXPECT_TRUE(input.GetButtonDown("RightButton"));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 40 * keys.mouseSensitivity);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 10 * keys.mouseSensitivity);  // mouse up looks up

    // The left button was never released, so "AttackButton" is still held in the next frame;
    // motion is not carried over, so "Mouse X" falls back to 0.
    keys.Handle(MouseButtonEvent{MouseButton::Right, true});
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButton("AttackButton"));
    EXPECT_FALSE(input.GetButton("RightButton"));  // a wheel notch is one frame
    EXPECT_TRUE(input.GetButton("ZoomButton"));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST_F(Desktop, APressReleasedBetweenTwoFramesStillCountsForOneFrame) {
    // Both events arrive before any frame runs. If only the state at frame time counted, the key
    // would read as up and the press would be lost.
    keys.Handle(KeyEvent{"R", true});
    keys.Handle(KeyEvent{"R", false});
    keys.Handle(MouseButtonEvent{MouseButton::Left, true});
    keys.Handle(MouseButtonEvent{MouseButton::Left, false});
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("ReloadButton"));
    EXPECT_TRUE(input.GetButtonDown("AttackButton"));
    // The release already received takes effect now, with no further event.
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("ReloadButton"));
    EXPECT_FALSE(input.GetButton("AttackButton"));
}

TEST_F(Desktop, EscapeClicksTheFirstPauseMenuButtonOnScreen) {
    std::vector<std::string> trace;
    Object* menu = world.CreateObject("GameMenu");
    menu->AddComponent<ClickCounter>()->trace = &trace;
    Object* pause = world.CreateObject("PauseGame");
    pause->AddComponent<Button>()->onClick.listeners = {{menu, "ClickCounter", "First"}};
    Object* resume = world.CreateObject("ResumeGame");
    resume->AddComponent<Button>()->onClick.listeners = {{menu, "ClickCounter", "Second"}};
    // With "ResumeGame" hidden, the first Escape falls to "PauseGame".
    resume->SetActive(false);

    keys.Handle(KeyEvent{"Escape", true});
    keys.Handle(KeyEvent{"Escape", true});  // a key repeat is not a second press
    world.Frame(0.02f);
    // Both buttons are now active and "ResumeGame" gets the click although it was created later,
    // so the order of search is not the order of creation.
    resume->SetActive(true);
    // Without this release the next press would count as a repeat and click nothing.
    keys.Handle(KeyEvent{"Escape", false});
    keys.Handle(KeyEvent{"Escape", true});
    world.Frame(0.02f);
    // Exactly two entries from three down events: the repeat added none.
    EXPECT_THAT(trace, ElementsAre("GameMenu.First", "GameMenu.Second"));
}

}  // namespace holdout::test
