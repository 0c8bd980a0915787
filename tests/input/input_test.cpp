/*
 * Checks how Input merges two sources into one set of buttons and axes, and how it tells a press
 * or release from a steady hold by comparing a frame with the one before. The tests change what
 * the two HeldInput sources hold, run a frame and read the merged result, so every change needs a
 * world.Frame before it can be checked.
 */
#include <gtest/gtest.h>

#include "fixtures/held_input.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout::test {

class InputLayer : public ::testing::Test {
protected:
    InputLayer() { input.rateAxes = {"Mouse X", "Mouse Y"}; }

    World world;
    Input& input = world.Add<Input>();
    // The source is handed over to input; the returned reference lets a test change it between
    // frames.
    HeldInput& a = input.AddSource(std::make_unique<HeldInput>());
    HeldInput& b = input.AddSource(std::make_unique<HeldInput>());
};

TEST_F(InputLayer, ButtonIsDownOnlyInTheFirstFrameItIsHeld) {
    a.held = {"AttackButton"};
    world.Frame(0.02f);
    EXPECT_TRUE(input.GetButtonDown("AttackButton"));
    EXPECT_TRUE(input.GetButton("AttackButton"));
    EXPECT_FALSE(input.GetButtonUp("AttackButton"));

    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButtonDown("AttackButton"));
    EXPECT_TRUE(input.GetButton("AttackButton"));

    a.held.clear();
    b.held = {"AttackButton"};  // another source taking over keeps it held, not pressed anew
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButtonDown("AttackButton"));
    EXPECT_TRUE(input.GetButton("AttackButton"));

    b.held.clear();
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButton("AttackButton"));
    EXPECT_TRUE(input.GetButtonUp("AttackButton"));
    // A release shows for one frame only, just as a press does.
    world.Frame(0.02f);
    EXPECT_FALSE(input.GetButtonUp("AttackButton"));
    EXPECT_FALSE(input.GetButton("ReloadButton"));
}

TEST_F(InputLayer, AxesAddUpAcrossSourcesAndOnlyTheLookAxesExceedOne) {
    // "Horizontal" gives 0.5 + 0.25 = 0.75. "Vertical" gives 0.75 + 0.75 = 1.5 and is cut to 1,
    // while "Mouse X", a rate axis, keeps its full 2.5 + 1 = 3.5.
    a.axes = {{"Horizontal", 0.5f}, {"Vertical", 0.75f}, {"Mouse X", 2.5f}, {"Mouse Y", -4}};
    b.axes = {{"Horizontal", 0.25f}, {"Vertical", 0.75f}, {"Mouse X", 1}};
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.75f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 3.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -4);

    // The lower limit holds too, so -3 reads as -1, and a NaN from a source must reach the game as
    // 0.
    a.axes = {{"Vertical", -3}, {"Horizontal", NAN}};
    b.axes.clear();
    world.Frame(0.02f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), -1);
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0);  // nothing left over from the last frame
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0);
}

}  // namespace holdout::test
