// The game's own scenes give a desktop player what they look for: the wave and the time in
// Survival, the gate's health in Defense, the mode on the results screen, an invert-look
// switch and a way to quit.
#include <gtest/gtest.h>

#include <string>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "game/directors/gate_script.h"
#include "game/directors/level_script.h"
#include "game/flow/graphics_setting.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/record_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/view/graphics.h"

namespace holdout::test {
namespace {

// Plays the scenes as a player would: the fixture loads one, runs frames, clicks buttons by name
// and reads labels by name, and the tests compare these with the components and stored records.
// The content is loaded once for the suite and shared, while each test gets its own World, so
// records and settings do not carry over between tests. Within one test they do carry over from
// scene to scene, and several tests depend on that.
constexpr float kFrame = 1.0f / 60;

class DesktopHud : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllTypes();
        std::string error;
        // The static pointer takes ownership from the unique_ptr, and TearDownTestSuite deletes it
        // after the last test.
        content = LoadGameContent(HOLDOUT_CONTENT_DIR, error).release();
        ASSERT_TRUE(content) << error;
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }
    void SetUp() override {
        world.GetLog().SetEcho(false);
        SetUpGameWorld(world, *content, "");
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on with the failure
    // recorded.
    void Load(const std::string& scene) { ASSERT_TRUE(world.LoadSceneNow(scene)) << scene; }
    void Run(double seconds) {
        // Rounds to whole frames, so 0.5 seconds is 30 frames and 0.1 is 6; cutting off the
        // fraction could lose a frame to float error.
        for (long n = std::lround(seconds / kFrame); n > 0; --n) world.Frame(kFrame);
    }
    std::string Label(const std::string& name) const {
        // A hidden object is not found, so a missing or hidden label reads as a text that matches
        // no expected one, and its name appears in the failure.
        Object* object = world.Find(name);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->text : "(no label " + name + ")";
    }
    void Click(const std::string& name) {
        Button* button = FindButton(world, name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(button->Click()) << name;
    }
    RecordStore& Records() { return world.Get<RecordStore>(); }

    static GameContent* content;
    World world{3};
};
GameContent* DesktopHud::content = nullptr;

TEST_F(DesktopHud, SurvivalCountsTheWavesAndTheTimeSurvivedWhichAPauseStops) {
    Load("Arena");
    // The half second keeps the readings off the turn of a second: 0.5 and 2 make 2.5, shown as
    // 0:02, and 3 more after the pause make 5.5, shown as 0:05. Had the pause counted, it would be
    // 0:08.
    Run(0.5);
    EXPECT_FALSE(world.Find("WaveText")) << "hidden before the first wave";
    EXPECT_EQ(Label("TimeText"), "TIME : 0:00");
    Run(2);  // the first wave comes at one second
    EXPECT_EQ(Label("WaveText"), "WAVE : 1");
    EXPECT_EQ(world.FindFirst<LevelScript>()->wave, 1);
    EXPECT_EQ(Label("TimeText"), "TIME : 0:02");

    Click("PauseGame");
    Run(3);
    EXPECT_EQ(Label("TimeText"), "TIME : 0:02");
    Click("ResumeGame");
    Run(3);
    EXPECT_EQ(Label("TimeText"), "TIME : 0:05");
}

TEST_F(DesktopHud, TheDefenseHudBarFollowsTheGatesHealth) {
    Load("ArenaDefense");
    Run(0.1);
    // Looks the bar up at each call, so it gives the width as it is now.
    auto width = [&] { return world.Find("GateBar")->GetComponent<RectTransform>()->width; };
    const float full = width();
    GateScript* gate = world.FindFirst<GateScript>();
    ASSERT_TRUE(gate);
    // 3 of 10 lost leaves 0.7 of the width. The next hit of 8 takes 4 more, 7 in all, and leaves
    // 0.3.
    gate->ApplyDamage(6);  // half of it: 3 of the gate's 10
    EXPECT_FLOAT_EQ(width(), full * 0.7f);
    gate->ApplyDamage(8);
    EXPECT_FLOAT_EQ(width(), full * 0.3f);
}

TEST_F(DesktopHud, TheResultsScreenSaysWhichModeWasPlayed) {
    struct Case {
        int mode;  // -1: never stored
        const char* shown;
    };
    // The case with nothing stored has to come first: the records last through the loop, and after
    // the next case there is a mode in them.
    for (Case c : {Case{-1, "MODE : SURVIVAL"}, Case{0, "MODE : SURVIVAL"}, Case{1, "MODE : DEFENSE"}}) {
        if (c.mode >= 0) Records().SetInt("Mode", c.mode);
        Load("ResultsScene");
        Run(0.1);
        EXPECT_EQ(Label("ModeText"), c.shown) << c.mode;
    }
}

TEST_F(DesktopHud, InvertLookIsStoredAppliedAtOnceAndTakenUpByTheNextArena) {
    // Stored before the scene loads, as the arena takes the setting up when it starts.
    Records().SetInt("InvertLook", 1);
    Load("Arena");
    Run(0.1);
    EXPECT_TRUE(world.Get<Input>().invertLook);
    Click("PauseGame");
    Click("ShowSettingsPanel");
    Run(0.1);
    EXPECT_EQ(Label("InvertLookLabel"), "INVERT LOOK : ON");
    Click("InvertLookButton");
    // No frame runs between the click and these checks, so the click itself must change the input,
    // the record and the label.
    EXPECT_FALSE(world.Get<Input>().invertLook);
    // The default of -1 tells a stored 0 from nothing stored.
    EXPECT_EQ(Records().GetInt("InvertLook", -1), 0);
    EXPECT_EQ(Label("InvertLookLabel"), "INVERT LOOK : OFF");
    Click("InvertLookButton");
    Load("ArenaDefense");
    Run(0.1);
    EXPECT_TRUE(world.Get<Input>().invertLook);
}

TEST_F(DesktopHud, TheGraphicsButtonStepsThroughTheLevelsStoringEachAndTheStoredOneAppliesAtStart) {
    Graphics& graphics = world.Get<Graphics>();
    // Nothing is stored yet in this test's new world, so the suggestion is what applies.
    graphics.suggested = GraphicsLevel::Low;
    ApplyStoredGraphicsLevel(world);
    EXPECT_EQ(graphics.level, GraphicsLevel::Low) << "unchosen, the renderer's suggestion";
    Load("Arena");
    Run(0.1);
    Click("PauseGame");
    Click("ShowSettingsPanel");
    Run(0.1);
    EXPECT_EQ(Label("GraphicsLabel"), "GRAPHICS : LOW");
    struct Step {
        GraphicsLevel level;
        int stored;
        const char* shown;
    };
    // Starting from Low, the four clicks go once round and one further. Ending on Medium leaves a
    // stored choice that differs from the suggestion, which the next check needs.
    for (Step step :
         {Step{GraphicsLevel::Medium, 1, "GRAPHICS : MEDIUM"}, Step{GraphicsLevel::High, 2, "GRAPHICS : HIGH"},
          Step{GraphicsLevel::Low, 0, "GRAPHICS : LOW"}, Step{GraphicsLevel::Medium, 1, "GRAPHICS : MEDIUM"}}) {
        Click("GraphicsButton");
        EXPECT_EQ(graphics.level, step.level) << step.shown;
        EXPECT_EQ(Records().GetInt("GraphicsLevel", -1), step.stored);
        EXPECT_EQ(Label("GraphicsLabel"), step.shown);
    }
    // Put back to Low first, so that Medium afterwards can only have come from the record.
    graphics.level = GraphicsLevel::Low;
    ApplyStoredGraphicsLevel(world);
    EXPECT_EQ(graphics.level, GraphicsLevel::Medium) << "the stored choice over the suggestion";
    // The stored levels run from 0 to 2. The level is Medium at this point, so the change to Low
    // shows that the suggestion was applied again.
    Records().SetInt("GraphicsLevel", 7);
    ApplyStoredGraphicsLevel(world);
    EXPECT_EQ(graphics.level, GraphicsLevel::Low) << "a stored value that is no level reads as unchosen";
}

TEST_F(DesktopHud, TheTitlesQuitButtonEndsTheGame) {
    Load("StartScene");
    Run(0.1);
    ASSERT_FALSE(world.QuitRequested());
    Click("QuitButton");
    EXPECT_TRUE(world.QuitRequested());
}

}  // namespace
}  // namespace holdout::test
