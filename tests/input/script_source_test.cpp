/*
 * Plays parsed scripts against a small world with two scenes and checks the frame in which each
 * action takes effect. Play parses the text and adds a ScriptSource to the world's Input; from
 * then on every world.Frame moves the script's clock forward and the tests read buttons, axes, the
 * slider and the click trace. A click or slide that finds no active target ends the script with an
 * error kept in the source, which the tests read through Error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/script_source.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui/click_counter.h"

namespace holdout::test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kFrame = 1.0f / 60;

// "Title" is empty; "Menu" holds a "PauseGame" button bound to Counter.First and a
// "MusicSlider" with the range 0-1.
class MenuScenes : public SceneSource {
public:
    // Has to be set before "Menu" is built, since BuildScene passes it on to the counter.
    std::vector<std::string>* trace = nullptr;
    const std::vector<std::string>& SceneNames() const override { return names_; }
    bool BuildScene(World& world, const std::string& name) override {
        // "Title" succeeds with nothing built; any other unknown name fails.
        if (name != "Menu") return name == "Title";
        Object* counter = world.CreateDormantObject("Counter");
        AddDormantComponent<ClickCounter>(*counter);
        // The component just added is the last in the list, so this cast is right only directly
        // after the add.
        static_cast<ClickCounter*>(counter->Components().back().get())->trace = trace;
        Object* button = world.CreateDormantObject("PauseGame");
        AddDormantComponent<Button>(*button);
        static_cast<Button*>(button->Components().back().get())->onClick.listeners = {
            {counter, "ClickCounter", "First"}};
        AddDormantComponent<Slider>(*world.CreateDormantObject("MusicSlider"));
        return true;
    }

private:
    std::vector<std::string> names_{"Title", "Menu"};
};

class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        world.GetLog().SetEcho(false);
        scenes.trace = &trace;
        world.SetSceneSource(&scenes);
        // Starts without the menu, so a click on "PauseGame" can work only once "Menu" has been
        // loaded.
        world.LoadSceneNow("Title");
    }
    ScriptSource& Play(const char* text) {
        ScriptParseResult parsed = ParseScript(text, "run.json");
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        // The source passes to input, and the reference stays good for as long as input keeps it.
        return input.AddSource(std::make_unique<ScriptSource>(world, std::move(parsed.script)));
    }
    World world;
    Input& input = world.Add<Input>();
    MenuScenes scenes;
    std::vector<std::string> trace;
};

TEST_F(ScriptRun, ActionsFireAtTheirTimesOnTheUnscaledClockAcrossLoadsAndPause) {
    ScriptSource& script = Play(R"([
        {"t": 0, "axis": "Vertical", "value": 1, "for": 0.25},
        {"t": 0.5, "press": "AttackButton"},
        {"t": 1, "hold": "ReloadButton", "for": 0.5},
        {"t": 1.25, "click": "PauseGame"},
        {"t": 1.5, "slide": "MusicSlider", "value": 3}
    ])");
    world.SetTimeScale(0);  // paused all along: the script's clock goes on
    std::vector<int> walking, attackDown, reloadHeld, clicked;
    for (int frame = 1; frame <= 120; ++frame) {
        // The load comes while "Vertical" is still being held, so the walk must carry on across
        // the change of scene.
        if (frame == 10) world.LoadScene("Menu");
        world.Frame(kFrame);
        if (input.GetAxis("Vertical") == 1) walking.push_back(frame);
        if (input.GetButtonDown("AttackButton")) attackDown.push_back(frame);
        // A frame in which the button is held but not newly pressed is noted as a negative number,
        // so a press lasting two frames would break the match with 30 alone.
        if (input.GetButton("AttackButton") && !input.GetButtonDown("AttackButton")) attackDown.push_back(-frame);
        if (input.GetButton("ReloadButton")) reloadHeld.push_back(frame);
        if (!trace.empty() && clicked.empty()) clicked.push_back(frame);
        ASSERT_FALSE(script.Error()) << *script.Error();
    }
    // Frame n runs at n/60 s and the end is exclusive: frame 15 falls on 0.25 s and no longer
    // counts.
    EXPECT_EQ(walking.size(), 14u);  // 1/60 .. 14/60, below 0.25
    EXPECT_EQ(walking.front(), 1);
    EXPECT_THAT(attackDown, ElementsAre(30));  // one frame, at 0.5 s
    ASSERT_EQ(reloadHeld.size(), 30u);         // 1.0 s up to 1.5 s
    EXPECT_EQ(reloadHeld.front(), 60);
    // 1.5 s is frame 90, which is already past the hold, so 89 is the last.
    EXPECT_EQ(reloadHeld.back(), 89);
    // 1.25 s times 60 is frame 75.
    EXPECT_THAT(clicked, ElementsAre(75));
    EXPECT_THAT(trace, ElementsAre("Counter.First"));
    EXPECT_EQ(FindSlider(world, "MusicSlider")->value, 1);  // clamped to its range
    EXPECT_TRUE(script.Finished());
    // With a time scale of 0 the game's own clock has not moved, so the script can't have been
    // timed by it.
    EXPECT_EQ(world.Time(), 0);
}

TEST_F(ScriptRun, ActionShorterThanAFrameStillLastsOneFrame) {
    // The hold lasts 1 ms and a frame about 16.7 ms, so a plain check of whether the clock is
    // inside the hold could miss it entirely.
    Play(R"([{"t": 0.1, "hold": "ZoomButton", "for": 0.001}])");
    int held = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        world.Frame(kFrame);
        held += input.GetButton("ZoomButton");
    }
    EXPECT_EQ(held, 1);
}

TEST_F(ScriptRun, AClickOnAMissingButtonStopsTheScriptWithAnErrorNamingIt) {
    ScriptSource& script = Play(R"([
        {"t": 0.1, "click": "SurvivalButton"},
        {"t": 0.2, "press": "AttackButton"}
    ])");
    // The press is due at 0.2 s, about frame 12, so 30 frames leave it ample time to show if the
    // script had gone on.
    bool attacked = false;
    for (int frame = 1; frame <= 30; ++frame) {
        world.Frame(kFrame);
        attacked |= input.GetButton("AttackButton");
    }
    ASSERT_TRUE(script.Error());
    EXPECT_EQ(*script.Error(), "run.json: [0] at 0.1 s: no active button named 'SurvivalButton'");
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Error), 0);  // the program reports it, once
    EXPECT_FALSE(attacked);
    // Finished is true after an error too, so a caller has to look at Error to tell a failure from
    // a completed run.
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptRun, AMissingButtonWithControlCharactersInItsNameIsNamedOnOneLine) {
    // In the raw string these are JSON escapes, which the parser turns into a real line break and
    // control character; the error has to escape them again.
    ScriptSource& script = Play(R"([{"t": 0, "click": "Pause\nGame\u0007"}])");
    world.Frame(kFrame);
    ASSERT_TRUE(script.Error());
    EXPECT_EQ(*script.Error(), R"(run.json: [0] at 0 s: no active button named '"Pause\nGame\u0007"')");
}

TEST_F(ScriptRun, ASlideOnAMissingSliderNamesIt) {
    // Loads the scene at once, so the slider can be found and hidden before the script starts.
    world.LoadSceneNow("Menu");
    world.Find("MusicSlider")->SetActive(false);  // hidden counts as missing
    ScriptSource& script = Play(R"([{"t": 0, "slide": "MusicSlider", "value": 0.5}])");
    world.Frame(kFrame);
    ASSERT_TRUE(script.Error());
    EXPECT_THAT(*script.Error(), HasSubstr("no active slider named 'MusicSlider'"));
}

}  // namespace holdout::test
