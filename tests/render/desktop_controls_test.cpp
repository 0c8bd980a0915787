/*
 * Feeds the desktop controls made-up mouse, key and touch events and checks whether the pointer
 * belongs to the view or to the on-screen controls. Events go in through Handle, a world frame
 * follows, and then buttons and axes are read from Input. Capture is checked straight after an
 * event, but after a change of time scale the tests call Refresh first. The fixture is built anew
 * for each test, while the steps within a test build on each other's state.
 */
#include "platform/render/desktop_controls.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_source.h"
#include "platform/input/virtual_button.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/view/camera.h"
#include "render/window_bindings.h"

namespace holdout::test {

// A 1280x720 screen with a fire control in its right half; positions below are 0-1.
class DesktopControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gui.SetScreenSize(1280, 720);
        Object* fire = world.CreateObject("FireControl");
        auto* rect = fire->AddComponent<RectTransform>();
        // The anchor places the control's centre, here at pixel 1152, 360, so it spans about 0.86
        // to 0.94 across and 0.43 to 0.57 down. Events at 0.7, 0.3 miss it and those at 0.9, 0.5
        // hit it.
        rect->anchorX = 0.9f;
        rect->anchorY = 0.5f;
        rect->width = rect->height = 100;
        fire->AddComponent<VirtualButton>()->button = "AttackButton";
    }
    void Click(bool down, float x, float y) { controls.Handle(MouseButtonEvent{MouseButton::Left, down}, x, y); }
    // A finger down and up again between two frames.
    void Touch(float x, float y) {
        controls.Handle(TouchEvent{7, TouchPhase::Down, x, y});
        controls.Handle(TouchEvent{7, TouchPhase::Up, x, y});
    }

    // Declaration order matters: input and gui refer to what the world holds, so the world is
    // built first and destroyed last.
    World world;
    Input& input = world.Add<Input>();
    Gui& gui = world.Add<Gui>();
    DesktopControls controls{world, WindowTestBindings()};
};

TEST_F(DesktopControlsTest, AClickOnTheViewCapturesTheMouseForLookingAndEscapeLetsItGo) {
    Click(true, 0.7f, 0.3f);
    EXPECT_FALSE(controls.MouseCaptured()) << "no camera: nothing to look at";
    Click(false, 0.7f, 0.3f);

    world.CreateObject("Main Camera")->AddComponent<Camera>();
    Click(true, 0.7f, 0.3f);
    ASSERT_TRUE(controls.MouseCaptured());
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("AttackButton")) << "the capturing click does not fire";

    controls.Handle(MouseMotionEvent{50, 0}, 0.7f, 0.3f);
    // No release came after the capturing press, so this second press has to fire by itself, in
    // the same frame that turns the motion into a Mouse X value.
    Click(true, 0.7f, 0.3f);
    world.Frame(0.02f);
    EXPECT_GT(input.GetAxis("Mouse X"), 0);
    EXPECT_TRUE(input.GetButton("AttackButton"));

    controls.Handle(KeyEvent{"Escape", true});
    EXPECT_FALSE(controls.MouseCaptured());
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("AttackButton")) << "buttons held at release are let go";

    Click(true, 0.7f, 0.3f);
    ASSERT_TRUE(controls.MouseCaptured());
    world.SetTimeScale(0);  // paused: the menu needs the pointer
    controls.Refresh();
    EXPECT_FALSE(controls.MouseCaptured());
}

TEST_F(DesktopControlsTest, AnUncapturedMouseWorksTheOnScreenControlsLikeAFinger) {
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    Touch(0.7f, 0.3f);  // brings the on-screen controls out
    Click(true, 0.9f, 0.5f);
    EXPECT_FALSE(controls.MouseCaptured()) << "a click on a control is not a click on the view";
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButton("AttackButton"));
    Click(false, 0.9f, 0.5f);
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("AttackButton"));
}

TEST_F(DesktopControlsTest, AMouseLetGoForThePauseMenuIsTakenAgainWhenTheMatchRunsOn) {
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    Click(true, 0.7f, 0.3f);
    ASSERT_TRUE(controls.MouseCaptured());

    controls.Handle(KeyEvent{"Escape", true});
    EXPECT_FALSE(controls.MouseCaptured());
    world.SetTimeScale(0);  // what the pause button that Escape clicks does
    // Refresh has to see time stopped and then running again: that pair is what takes the mouse
    // back without a click.
    controls.Refresh();
    world.SetTimeScale(1);  // resumed
    controls.Refresh();
    EXPECT_TRUE(controls.MouseCaptured());

    // Time keeps running at 1 from here on, so the first Refresh finds no pause and the second has
    // nothing to resume from.
    controls.FocusLost();
    EXPECT_FALSE(controls.MouseCaptured());
    controls.Refresh();  // the pause did not happen: no pause menu to wait for
    world.SetTimeScale(1);
    controls.Refresh();
    EXPECT_FALSE(controls.MouseCaptured()) << "only a click takes the mouse again";
}

TEST_F(DesktopControlsTest, TheOnScreenControlsHideWhileKeysAndMouseAreUsedAndReturnAtATouch) {
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    EXPECT_FALSE(controls.Touch().controlsShown) << "a desktop shows them only once it is touched";
    Touch(0.7f, 0.3f);
    EXPECT_TRUE(controls.Touch().controlsShown);
    controls.Handle(KeyEvent{"W", true});
    EXPECT_FALSE(controls.Touch().controlsShown);
    Click(true, 0.9f, 0.5f);  // where the hidden fire control sits: on the view
    EXPECT_TRUE(controls.MouseCaptured());
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("AttackButton"));

    // This finger stays down over the frame, unlike in the Touch helper, so the button can be read
    // as held.
    controls.Handle(TouchEvent{5, TouchPhase::Down, 0.9f, 0.5f});
    EXPECT_TRUE(controls.Touch().controlsShown);
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButton("AttackButton")) << "the touch that brings them back works them";
}

TEST_F(DesktopControlsTest, LosingTheFocusLeavesHiddenControlsHidden) {
    world.CreateObject("Main Camera")->AddComponent<Camera>();
    Click(true, 0.7f, 0.3f);
    ASSERT_TRUE(controls.MouseCaptured());
    // Nothing has touched the screen in this test, so the controls were hidden all along and
    // losing the mouse must not bring them out.
    controls.FocusLost();
    world.SetTimeScale(0);  // the pause the focus loss asks for
    controls.Refresh();
    EXPECT_FALSE(controls.MouseCaptured());
    EXPECT_FALSE(controls.Touch().controlsShown) << "nothing comes back under the pause menu";
}

}  // namespace holdout::test
