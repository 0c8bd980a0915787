/*
 * Checks that objects are hidden and shown both through button clicks and through direct calls. A
 * click runs the button's listeners, which call named operations on ClickCounter and ActiveSwitch
 * components; the tests then read the trace, the active flags and what FindButton returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "click_counter.h"
#include "platform/ui/active_switch.h"
#include "platform/ui/button.h"

namespace holdout::test {

using ::testing::ElementsAre;

// A pause menu wired as the arena's: "PauseGame" calls the menu, opens the hidden "PausePanel"
// and hides itself; the panel's "ResumeGame" calls the menu, closes the panel and brings the
// pause button back.
class PauseMenuWiring : public ::testing::Test {
protected:
    void SetUp() override {
        Object* menu = world.CreateObject("Menu");
        menu->AddComponent<ClickCounter>()->trace = &trace;

        pauseButton = world.CreateObject("PauseGame");
        pauseButton->AddComponent<ActiveSwitch>();
        panel = world.CreateObject("PausePanel");
        panel->AddComponent<ActiveSwitch>();
        // The resume button created inside the panel next is hidden along with it, without its own
        // flag being touched.
        panel->SetActive(false);
        resumeButton = world.CreateObject("ResumeGame", panel);

        // Listeners name a component type and an operation as strings, so these have to agree with
        // kTypeName and the names given in Describe, as in ClickCounter.
        pauseButton->AddComponent<Button>()->onClick.listeners = {
            {menu, "ClickCounter", "First"}, {panel, "ActiveSwitch", "Show"}, {pauseButton, "ActiveSwitch", "Hide"}};
        resumeButton->AddComponent<Button>()->onClick.listeners = {
            {menu, "ClickCounter", "Second"}, {panel, "ActiveSwitch", "Hide"}, {pauseButton, "ActiveSwitch", "Show"}};
    }
    World world;
    std::vector<std::string> trace;
    Object* pauseButton = nullptr;
    Object* panel = nullptr;
    Object* resumeButton = nullptr;
};

TEST_F(PauseMenuWiring, OneClickCallsTheMenuAndSwapsTheButtonForThePanel) {
    ASSERT_EQ(FindButton(world, "ResumeGame"), nullptr);  // hidden with its panel

    ASSERT_TRUE(FindButton(world, "PauseGame")->Click());
    EXPECT_THAT(trace, ElementsAre("Menu.First"));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(resumeButton->ActiveInHierarchy());
    EXPECT_FALSE(pauseButton->ActiveSelf());
    // The pause button's own last listener hid it during the click, so the lookup by name no
    // longer finds it.
    EXPECT_EQ(FindButton(world, "PauseGame"), nullptr);

    // Looked up only now, since before the first click the lookup gave null.
    Button* resume = FindButton(world, "ResumeGame");
    ASSERT_NE(resume, nullptr);
    ASSERT_TRUE(resume->Click());
    EXPECT_THAT(trace, ElementsAre("Menu.First", "Menu.Second"));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(resumeButton->ActiveInHierarchy());
    EXPECT_NE(FindButton(world, "PauseGame"), nullptr);
}

TEST(ActiveSwitch, ShowHideAndToggleSetTheOwnObjectsFlag) {
    World world;
    Object* parent = world.CreateObject("Hud");
    Object* object = world.CreateObject("SettingsPanel", parent);
    auto* activeSwitch = object->AddComponent<ActiveSwitch>();
    // Starts hidden, so that Show has a flag to change; the calls then take it through true,
    // false, true, false.
    object->SetActive(false);

    activeSwitch->Show();
    EXPECT_TRUE(object->ActiveInHierarchy());
    activeSwitch->Toggle();
    EXPECT_FALSE(object->ActiveSelf());
    activeSwitch->Toggle();
    EXPECT_TRUE(object->ActiveSelf());
    activeSwitch->Hide();
    EXPECT_FALSE(object->ActiveSelf());

    parent->SetActive(false);  // only its own flag changes: a hidden parent keeps it hidden
    activeSwitch->Show();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FALSE(object->ActiveInHierarchy());
}

}  // namespace holdout::test
