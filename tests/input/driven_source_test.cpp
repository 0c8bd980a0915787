// A source driven by code: what its thumb does reaches the game while plugged in, and nothing
// does once it is unplugged.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/world.h"
#include "platform/input/driven_source.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "ui/click_counter.h"

namespace holdout::test {
namespace {

// Counts click callbacks and leaves the slider and frame callbacks empty, so clicks alone decide
// the test's result.
class Recorder : public InputObserver {
public:
    int clicks = 0;
    void Clicking(const Button&) override { ++clicks; }
    void SliderSet(const Slider&) override {}
    void Sampled(const InputFrame&) override {}
};

// Does whatever the test says, once a frame.
class ScriptedDriver : public InputDriver {
public:
    // The callable is moved in and kept for the driver's lifetime, so whatever it captures must
    // still be alive whenever Drive runs.
    explicit ScriptedDriver(std::function<void(Thumb&)> act) : act_(std::move(act)) {}
    void Drive(Thumb& thumb) override { act_(thumb); }

private:
    std::function<void(Thumb&)> act_;
};

class Driven : public ::testing::TestWithParam<DrivenSource::Plug> {
protected:
    Driven() {
        world.GetLog().SetEcho(false);
        // Axes listed here may go beyond 1, which lets "Mouse X" read 3 below; the others are held
        // to -1 to 1.
        input.rateAxes = {"Mouse X"};
        Object* counter = world.CreateObject("Counter");
        counter->AddComponent<ClickCounter>()->trace = &trace;
        pause = world.CreateObject("PauseGame")->AddComponent<Button>();
        pause->onClick.listeners = {{counter, "ClickCounter", "First"}};
        input.SetObserver(&recorder);
        // The lambda captures the fixture, so each Drive call writes this test's own tapped flag.
        input.AddSource(std::make_unique<DrivenSource>(world, std::make_unique<ScriptedDriver>([this](Thumb& thumb) {
                                                           thumb.Hold("AttackButton");
                                                           // Two moves of one axis in the same frame add up:
                                                           // 0.5 + 0.25 gives the 0.75 expected below.
                                                           thumb.Move("Vertical", 0.5f);
                                                           thumb.Move("Vertical", 0.25f);
                                                           thumb.Move("Mouse X", 3);
                                                           tapped = thumb.Tap(*pause);
                                                       }),
                                                       GetParam()));
    }

    World world;
    // A reference to the component that world holds. Members initialise in declaration order, so
    // world has to stay above it.
    Input& input = world.Add<Input>();
    Recorder recorder;
    std::vector<std::string> trace;
    Button* pause = nullptr;
    bool tapped = false;
};

// Runs once per plug state with the same driver; every expected value is picked by plugged, so the
// unplugged run must leave the controls, the trace and the observer untouched.
TEST_P(Driven, TheThumbActsOnTheControlsOnlyWhilePluggedIn) {
    world.Frame(0.02f);
    const bool plugged = GetParam() == DrivenSource::Plug::In;
    EXPECT_EQ(input.GetButtonDown("AttackButton"), plugged);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), plugged ? 0.75f : 0);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), plugged ? 3 : 0);
    EXPECT_EQ(tapped, plugged);
    EXPECT_EQ(trace.size(), plugged ? 1u : 0u);
    // A tap is a click like any other: the observer (a recording) sees it.
    EXPECT_EQ(recorder.clicks, plugged ? 1 : 0);
    // The recorder is declared after world and is destroyed before it, so the observer is cleared
    // here to leave Input no dangling pointer during teardown.
    input.SetObserver(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Plugs, Driven, ::testing::Values(DrivenSource::Plug::In, DrivenSource::Plug::Out),
                         [](const auto& info) { return info.param == DrivenSource::Plug::In ? "In" : "Out"; });

}  // namespace
}  // namespace holdout::test
