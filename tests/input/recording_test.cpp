// Recording a world's input and playing it back into another world.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <sstream>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/replay_source.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "ui/click_counter.h"

namespace holdout::test {
namespace {

using ::testing::HasSubstr;

constexpr float kFrame = 1.0f / 60;
// Four seconds at 60 frames a second, long enough for every pattern in Driver to come round many
// times.
constexpr int kFrames = 240;

// A menu: "PauseGame" notes its clicks, "ResumeGame" is hidden, "MusicSlider" runs 0-1.
struct Menu {
    explicit Menu(World& world) {
        world.GetLog().SetEcho(false);
        world.Add<Input>();
        Object* counter = world.CreateObject("GameMenu");
        counter->AddComponent<ClickCounter>()->trace = &trace;
        world.CreateObject("PauseGame")->AddComponent<Button>()->onClick.listeners = {
            {counter, "ClickCounter", "First"}};
        Object* resume = world.CreateObject("ResumeGame");
        // Kept as a pointer so that Driver can tap the button while it is inactive.
        hidden = resume->AddComponent<Button>();
        hidden->onClick.listeners = {{counter, "ClickCounter", "Second"}};
        resume->SetActive(false);
        slider = world.CreateObject("MusicSlider")->AddComponent<Slider>();
    }
    // The counter holds this vector's address, so a Menu must not be moved or copied while its
    // world still takes clicks.
    std::vector<std::string> trace;
    Button* hidden = nullptr;
    Slider* slider = nullptr;
};

// Busy hands: buttons held for a few frames, axes that come and go (a look axis reading -0),
// taps on a visible and a hidden button, slider drags.
class Driver : public InputSource {
public:
    // Keeps references only, so the world and the menu must be alive whenever a frame samples this
    // source.
    Driver(World& world, const Menu& menu) : world_(world), menu_(menu) {}
    void Sample(InputFrame& frame) override {
        // Counts from 0 like the loop in Record, so n is also the index into the recorded
        // snapshots and changes.
        int n = frame_++;
        // The periods used here (7, 11, 13, 17, 19 and 23) are different primes, so the patterns
        // drift against each other and meet in many combinations. Frame 22, for example, taps both
        // the visible and the hidden button.
        if (n % 7 < 3) frame.Hold("AttackButton");
        if (n % 11 == 0) frame.Hold("ReloadButton");
        // Steps through 0, 0.25, 0.5, 0.75 and 1, and is left out altogether for 7 frames of every
        // 13.
        if (n % 13 < 6) frame.AddAxis("Vertical", static_cast<float>(n % 5) / 4);
        frame.AddAxis("Mouse X", 0.1f * static_cast<float>(n % 3) - 0.1f);
        // On odd frames this is negative zero. It equals 0 under ==, so only a comparison of bits
        // can tell the two apart.
        frame.AddAxis("Mouse Y", n % 2 ? -(0 * 0.1f) : 1.0f / 3);
        Input& input = world_.Get<Input>();
        if (n % 17 == 5) input.Click(*FindButton(world_, "PauseGame"));
        if (n % 19 == 3) {
            // A tap on an inactive button must be refused, and so must leave nothing in the
            // recording.
            EXPECT_FALSE(input.Click(*menu_.hidden));
        }
        // At n = 7 the value is 7/9, which a float can't hold exactly, so any rounding on the way
        // through a recording would show.
        if (n % 23 == 7) input.SetSliderValue(*FindSlider(world_, "MusicSlider"), static_cast<float>(n % 10) / 9);
    }

private:
    World& world_;
    const Menu& menu_;
    int frame_ = 0;
};

// Comparing bit patterns keeps -0 apart from 0 and avoids the rounding of printed decimals.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }

// What the game can read after a frame, exactly.
std::string Snapshot(const Input& input, const Menu& menu) {
    std::ostringstream s;
    // "ZoomButton", like the "Horizontal" axis below, is never touched by Driver, so a replay that
    // adds input of its own would be caught as well.
    for (const char* button : {"AttackButton", "ReloadButton", "ZoomButton"}) {
        s << button << input.GetButton(button) << input.GetButtonDown(button) << input.GetButtonUp(button) << ' ';
    }
    for (const char* axis : {"Vertical", "Horizontal", "Mouse X", "Mouse Y"})
        s << axis << Bits(input.GetAxis(axis)) << ' ';
    s << "clicks " << menu.trace.size() << " slider " << Bits(menu.slider->value);
    return s.str();
}

// The UI actions in their order; buttons and axes, whose order nothing reads, sorted.
std::string Describe(InputChanges c) {
    // Sorts a copy, since c is passed by value; the caller's changes keep their order.
    std::sort(c.pressed.begin(), c.pressed.end());
    std::sort(c.released.begin(), c.released.end());
    std::sort(c.axes.begin(), c.axes.end());
    std::ostringstream s;
    for (const UiAction& a : c.ui)
        s << (a.kind == UiAction::Kind::Click ? "click " : "slide ") << a.object << Bits(a.value) << ' ';
    for (const std::string& b : c.pressed) s << '+' << b << ' ';
    for (const std::string& b : c.released) s << '-' << b << ' ';
    for (const auto& [axis, value] : c.axes) s << axis << '=' << Bits(value) << ' ';
    return s.str();
}

// Snapshots and changes have one item per frame, indexed by frame. Entries leave out the frames
// without changes and carry their own frame number instead.
struct Recorded {
    std::vector<std::string> snapshots;
    std::vector<ReplaySource::Entry> entries;
    std::vector<std::string> changes;  // Describe of every frame, empty ones too
};

// Runs kFrames frames of world, recording its input.
Recorded Record(World& world, const Menu& menu) {
    // Created before the first frame so that frame 0 is recorded too.
    InputRecorder recorder(world);
    Recorded run;
    for (int frame = 0; frame < kFrames; ++frame) {
        world.Frame(kFrame);
        run.snapshots.push_back(Snapshot(world.Get<Input>(), menu));
        // Taken once after every frame; skipping a frame would blend its changes into a later one.
        InputChanges changes = recorder.TakeChanges();
        // Has to come before the next line, which moves changes away.
        run.changes.push_back(Describe(changes));
        if (!changes.Empty()) run.entries.push_back({static_cast<uint64_t>(frame), std::move(changes)});
    }
    return run;
}

TEST(Recording, AReplayGivesEveryFrameTheRecordedButtonsAxesClicksAndSlides) {
    World original;
    Menu originalMenu(original);
    original.Get<Input>().AddSource(std::make_unique<Driver>(original, originalMenu));
    Recorded recorded = Record(original, originalMenu);
    // Makes sure there is something to compare: Driver taps "PauseGame" at n = 5, 22, 39 and so
    // on, 14 times in 240 frames.
    ASSERT_GT(originalMenu.trace.size(), 5u);

    World again;
    // Built by the same constructor as the first menu, so the names in the recording find matching
    // controls here.
    Menu againMenu(again);
    ReplaySource& replay = again.Get<Input>().AddSource(std::make_unique<ReplaySource>(again, recorded.entries));
    Recorded replayed = Record(again, againMenu);  // the replay, recorded in turn
    // The message after << is evaluated only if the check fails, so an absent error is never
    // dereferenced.
    EXPECT_FALSE(replay.Error()) << *replay.Error();
    EXPECT_EQ(replayed.snapshots, recorded.snapshots);
    EXPECT_EQ(againMenu.trace, originalMenu.trace);
    // It acts only through the controls, like any source: recording it gives the same recording.
    EXPECT_EQ(replayed.changes, recorded.changes);
    EXPECT_THAT(recorded.changes[5], HasSubstr("click PauseGame"));
    EXPECT_EQ(recorded.changes[3].find("ResumeGame"), std::string::npos);  // hidden: the tap did nothing
}

TEST(Recording, KeepsOnlyWhatChangesFromFrameToFrame) {
    World world;
    Menu menu(world);
    struct Steady : InputSource {
        int frame = 0;
        void Sample(InputFrame& f) override {
            // The counter is raised before the test, so the hold covers recorded frames 0 to 99
            // and the release falls on frame 100.
            if (++frame <= 100) {
                f.Hold("ZoomButton");
                f.AddAxis("Horizontal", 0.5f);
            }
        }
    };
    world.Get<Input>().AddSource(std::make_unique<Steady>());
    Recorded recorded = Record(world, menu);
    // 240 frames give two entries, one where the hold begins and one where it ends.
    ASSERT_EQ(recorded.entries.size(), 2u);
    EXPECT_EQ(recorded.entries[0].frame, 0u);
    EXPECT_EQ(Describe(recorded.entries[0].changes), "+ZoomButton Horizontal=" + std::to_string(Bits(0.5f)) + " ");
    EXPECT_EQ(recorded.entries[1].frame, 100u);
    // An axis that stops being fed is recorded as a change to 0, not merely left out.
    EXPECT_EQ(Describe(recorded.entries[1].changes), "-ZoomButton Horizontal=0 ");
}

TEST(Recording, AReplayWhoseButtonIsMissingStopsWithAnErrorAndGivesNoMoreInput) {
    InputChanges click;
    // No object of this name exists in the world below, so the click can't be carried out.
    click.ui.push_back({UiAction::Kind::Click, "StartButton", 0});
    InputChanges hold;
    hold.pressed = {"AttackButton"};
    World world;
    world.GetLog().SetEcho(false);
    ReplaySource& replay = world.Add<Input>().AddSource(
        std::make_unique<ReplaySource>(world, std::vector<ReplaySource::Entry>{{1, hold}, {3, click}}));
    std::vector<bool> attacking;
    for (int frame = 0; frame < 6; ++frame) {
        world.Frame(kFrame);
        attacking.push_back(world.Get<Input>().GetButton("AttackButton"));
    }
    ASSERT_TRUE(replay.Error());
    // The entry was given frame 3, counted from 0; the message counts from 1 and says frame 4.
    EXPECT_EQ(*replay.Error(), "frame 4: no active button named \"StartButton\"; the game has left the recorded run");
    EXPECT_TRUE(world.GetLog().Contains("replay: " + *replay.Error()));
    // The press at frame 1 lasts into frame 2 because no release is recorded. At frame 3 the click
    // fails, and the button is dropped from that same frame on.
    EXPECT_EQ(attacking, (std::vector<bool>{false, true, true, false, false, false}));
}

TEST(Recording, WarnsOnceWhenATappedButtonIsNotTheOneItsNameFinds) {
    World world;
    Menu menu(world);
    // Created after the menu's own "PauseGame", so a search by name finds the other one first.
    Object* twin = world.CreateObject("PauseGame");
    Button* second = twin->AddComponent<Button>();
    InputRecorder recorder(world);
    for (int i = 0; i < 3; ++i) {
        world.Get<Input>().Click(*second);
        world.Get<Input>().Click(*FindButton(world, "PauseGame"));
        world.Frame(kFrame);
    }
    // One warning for three taps on the twin; the taps on the button that its name does find add
    // none.
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(
        world.GetLog().Contains("recording: the button \"PauseGame\" is not the first active object of its "
                                "name; a replay acts on that one"));
}

}  // namespace
}  // namespace holdout::test
