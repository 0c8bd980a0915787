/*
 * Checks the slider's range handling, the button's click dispatch and the fallbacks of the text
 * label. Where a component settles its configured fields on waking, the test builds a dormant
 * object, sets the fields and then calls Wake. The button tests share a fixture whose listeners
 * write into a trace, so an empty trace means no operation ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "click_counter.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace holdout::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Slider, SetValueKeepsTheValueInItsRange) {
    struct Case {
        float min, max, given, expected;
    };
    // A NAN given to the range [0, 1] is expected to come out as the minimum, 0.
    const Case cases[] = {
        {0, 1, 0.25f, 0.25f}, {0, 1, -3, 0},  {0, 1, 7, 1},    {5, 20, 12, 12}, {5, 20, 0, 5},
        {5, 20, 21, 20},      {0, 1, NAN, 0}, {2, 1, 1.5f, 1},  // a reversed range pins the value to maxValue
    };
    World world;
    Slider* slider = world.CreateObject("MusicSlider")->AddComponent<Slider>();
    for (const Case& c : cases) {
        // The slider is reused, so both limits are set before each value.
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->SetValue(c.given);
        EXPECT_EQ(slider->value, c.expected) << "range [" << c.min << ", " << c.max << "], given " << c.given;
    }
    slider->minValue = 4;
    slider->maxValue = 20;
    // A quarter of the way from 4 to 20 is 4 + 0.25 * 16 = 8. A fraction of 1.5 would give 28 and
    // is held at 20.
    slider->SetFraction(0.25f);
    EXPECT_EQ(slider->value, 8);
    slider->SetFraction(1.5f);
    EXPECT_EQ(slider->value, 20);
}

TEST(Slider, ConfiguredValueOutsideTheRangeIsClampedWhenItWakes) {
    World world;
    Object* object = world.CreateDormantObject("CameraSlider");
    Slider* slider = object->AddComponent<Slider>();
    slider->minValue = 5;
    slider->maxValue = 30;
    slider->value = 100;
    // 100 was written straight to the field, past SetValue, so waking is what brings it down to
    // 30.
    world.Wake(*object);
    EXPECT_EQ(slider->value, 30);
}

class ButtonClick : public ::testing::Test {
protected:
    void SetUp() override {
        Object* target = world.CreateObject("Menu");
        target->AddComponent<ClickCounter>()->trace = &trace;
        buttonObject = world.CreateObject("PauseGame");
        button = buttonObject->AddComponent<Button>();
        // Second comes before First, the reverse of their order in ClickCounter, so the trace
        // shows that the list decides the order.
        button->onClick.listeners = {{target, "ClickCounter", "Second"}, {target, "ClickCounter", "First"}};
    }
    World world;
    std::vector<std::string> trace;
    Object* buttonObject = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonClick, CallsTheListedOperationsInOrder) {
    EXPECT_TRUE(button->Click());
    EXPECT_THAT(trace, ElementsAre("Menu.Second", "Menu.First"));
    EXPECT_EQ(FindButton(world, "PauseGame"), button);
}

TEST_F(ButtonClick, DoesNothingWhileHiddenOrDisabled) {
    buttonObject->SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(FindButton(world, "PauseGame"), nullptr);
    buttonObject->SetActive(true);
    button->SetEnabled(false);
    // The object is active again here, so the refusal comes from the disabled button alone.
    EXPECT_FALSE(button->Click());
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(ButtonClick, SkipsListenersWhoseObjectIsGone) {
    world.Destroy(world.Find("Menu"));
    // Both listeners pointed at the destroyed object; the click still returns true although
    // nothing was called.
    EXPECT_TRUE(button->Click());
    EXPECT_THAT(trace, IsEmpty());
}

TEST(Text, UnknownAlignmentIsReportedAndReadsAsLeft) {
    World world;
    world.GetLog().SetEcho(false);
    Object* object = world.CreateDormantObject("AmmoText");
    Text* label = object->AddComponent<Text>();
    label->alignment = "middle";
    world.Wake(*object);
    EXPECT_EQ(label->Alignment(), TextAlignment::Left);
    EXPECT_TRUE(world.GetLog().Contains(
        "text label 'AmmoText': alignment 'middle' is not \"left\", \"center\" or \"right\"; using \"left\""));
    label->alignment = "right";
    EXPECT_EQ(label->Alignment(), TextAlignment::Right);
}

TEST(Text, UnknownStyleIsReportedAndReadsAsPlain) {
    World world;
    world.GetLog().SetEcho(false);
    Object* object = world.CreateDormantObject("TitleText");
    Text* label = object->AddComponent<Text>();
    label->style = "fancy";
    world.Wake(*object);
    EXPECT_EQ(label->Style(), TextStyle::Plain);
    EXPECT_TRUE(world.GetLog().Contains(
        "text label 'TitleText': style 'fancy' is not \"plain\" or \"title\"; using \"plain\""));
    // Changed after waking: the getter follows the field's current text.
    label->style = "title";
    EXPECT_EQ(label->Style(), TextStyle::Title);
}

}  // namespace holdout::test
