#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_source.h"
#include "platform/input/virtual_button.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "ui/click_counter.h"

namespace holdout::test {

// A 1280x720 screen with a fire button and a pause button near the top-right corner and a
// slider across the top middle; each 100x100 (the slider 200x40).
class Touch : public ::testing::Test {
protected:
    void SetUp() override {
        world.Add<Gui>().SetScreenSize(1280, 720);
        input.rateAxes = {"Mouse X", "Mouse Y"};
        Object* fire = Place("FireControl", 1100, 500, 100, 100);
        fire->AddComponent<VirtualButton>()->button = "AttackButton";
        Object* menu = world.CreateObject("GameMenu");
        menu->AddComponent<ClickCounter>()->trace = &trace;
        pause = Place("PauseGame", 1100, 50, 100, 100);
        pause->AddComponent<Button>()->onClick.listeners = {{menu, "ClickCounter", "First"}};
        slider = Place("MusicSlider", 540, 20, 200, 40)->AddComponent<Slider>();
    }
    // An element with its top-left corner at (x, y) pixels.
    Object* Place(const char* name, float x, float y, float w, float h) {
        Object* o = world.CreateObject(name);
        auto* r = o->AddComponent<RectTransform>();
        r->anchorX = r->anchorY = r->pivotX = r->pivotY = 0;
        r->offsetX = x;
        r->offsetY = y;
        r->width = w;
        r->height = h;
        return o;
    }
    void Finger(int64_t id, TouchPhase phase, float xPixels, float yPixels) {
        touch.Handle(TouchEvent{id, phase, xPixels / 1280, yPixels / 720});
    }
    World world;
    Input& input = world.Add<Input>();
    TouchSource& touch = input.AddSource(
        std::make_unique<TouchSource>(world, TouchBindings{{"Horizontal", "Vertical"}, {"Mouse X", "Mouse Y"}}));
    std::vector<std::string> trace;
    Object* pause = nullptr;
    Slider* slider = nullptr;
};

TEST_F(Touch, AButtonShowsPressedWhileTheFingerOnItIsDownAndOverIt) {
    const Button& button = *pause->GetComponent<Button>();
    EXPECT_FALSE(touch.Pressing(button));
    Finger(1, TouchPhase::Down, 1150, 100);
    EXPECT_TRUE(touch.Pressing(button));
    Finger(1, TouchPhase::Move, 900, 100);  // slid off: lifting there would not click
    EXPECT_FALSE(touch.Pressing(button));
    Finger(1, TouchPhase::Move, 1120, 80);
    EXPECT_TRUE(touch.Pressing(button));
    Finger(2, TouchPhase::Down, 800, 400);  // another finger elsewhere changes nothing
    EXPECT_TRUE(touch.Pressing(button));
    Finger(1, TouchPhase::Up, 1120, 80);
    EXPECT_FALSE(touch.Pressing(button));
    world.Frame(0.02f);
    EXPECT_EQ(trace, std::vector<std::string>{"GameMenu.First"}) << "and it clicked";
    Finger(3, TouchPhase::Down, 1150, 550);  // on the fire control, not a button
    EXPECT_FALSE(touch.Pressing(button));
}

TEST_F(Touch, LeftStickDrivesTheMoveAxesWithinTheUnitCircle) {
    float radius = touch.stickRadius * 720;
    Finger(1, TouchPhase::Down, 200, 500);
    Finger(1, TouchPhase::Move, 200 + radius / 2, 500 - radius / 4);
    world.Frame(0.02f);
    EXPECT_NEAR(input.GetAxis("Horizontal"), 0.5f, 1e-5);
    EXPECT_NEAR(input.GetAxis("Vertical"), 0.25f, 1e-5);  // up the screen walks forward
    Finger(1, TouchPhase::Move, 200 + 3 * radius, 500);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
    Finger(1, TouchPhase::Up, 200 + 3 * radius, 500);
    world.Frame(0.02f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0);
}

TEST_F(Touch, DragOnTheRightHalfTurnsTheViewByTheDistanceMoved) {
    Finger(2, TouchPhase::Down, 800, 400);
    Finger(2, TouchPhase::Move, 836, 400);
    Finger(2, TouchPhase::Move, 872, 364);
    world.Frame(0.02f);
    // A rate over the frame's 0.02 s, so that the turn is the drag's whatever the frame rate.
    EXPECT_NEAR(input.GetAxis("Mouse X"), 72.0f / 720 * touch.lookSensitivity / 0.02f, 1e-4);
    EXPECT_NEAR(input.GetAxis("Mouse Y"), 36.0f / 720 * touch.lookSensitivity / 0.02f, 1e-4);
    world.Frame(0.02f);  // resting finger: no turn
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST_F(Touch, OnScreenButtonIsHeldWhileTouchedAndNotWhileHidden) {
    Finger(3, TouchPhase::Down, 1150, 550);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("AttackButton"));
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButton("AttackButton"));
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);  // the button took the finger, not the look area
    Finger(3, TouchPhase::Up, 1150, 550);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonUp("AttackButton"));

    Finger(4, TouchPhase::Down, 1150, 550);  // a tap between two frames holds for one
    Finger(4, TouchPhase::Up, 1150, 550);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("AttackButton"));
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("AttackButton"));

    world.Find("FireControl")->SetActive(false);
    Finger(5, TouchPhase::Down, 1150, 550);
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("AttackButton"));
}

TEST_F(Touch, TapClicksAUiButtonWhenLiftedInsideItAndDragsSliders) {
    Finger(6, TouchPhase::Down, 1150, 100);
    Finger(6, TouchPhase::Up, 1150, 100);
    Finger(7, TouchPhase::Down, 1150, 100);
    Finger(7, TouchPhase::Move, 900, 100);  // slid off: no click
    Finger(7, TouchPhase::Up, 900, 100);
    EXPECT_TRUE(trace.empty());  // clicks wait for the frame
    world.Frame(0.02f);
    EXPECT_EQ(trace, std::vector<std::string>{"GameMenu.First"});

    Finger(8, TouchPhase::Down, 560, 40);
    Finger(8, TouchPhase::Move, 690, 40);
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(slider->value, 0.75f);
    Finger(8, TouchPhase::Move, 100, 40);
    world.Frame(0.02f);
    EXPECT_EQ(slider->value, 0);
}

}  // namespace holdout::test
