// The device sources know no control or menu of their own: each feeds exactly what its
// bindings name, under whatever names they give, and nothing without bindings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/gamepad_source.h"
#include "platform/input/input.h"
#include "platform/input/keyboard_mouse_source.h"
#include "platform/input/touch_source.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "ui/click_counter.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// Keeps the frame the sources reported last.
class LastFrame : public InputObserver {
public:
    InputFrame frame;
    void Clicking(const Button&) override {}
    void SliderSet(const Slider&) override {}
    void Sampled(const InputFrame& sampled) override { frame = sampled; }
};

// Every device source on one world, bound by bindings, with a "MapButton" in the top-right
// corner of the screen.
struct Devices {
    explicit Devices(const InputBindings& bindings)
        : keys(input.AddSource(std::make_unique<KeyboardMouseSource>(world, bindings.keyboardMouse))),
          pad(input.AddSource(std::make_unique<GamepadSource>(world, bindings.gamepad))),
          touch(input.AddSource(std::make_unique<TouchSource>(world, bindings.touch))) {
        world.Add<Gui>().SetScreenSize(1280, 720);
        input.SetObserver(&observer);
        Object* map = world.CreateObject("MapButton");
        auto* corner = map->AddComponent<RectTransform>();
        corner->anchorX = corner->anchorY = corner->pivotX = corner->pivotY = 0;
        corner->offsetX = 1100;
        corner->offsetY = 50;
        corner->width = corner->height = 100;
        map->AddComponent<ClickCounter>()->trace = &clicks;
        map->AddComponent<Button>()->onClick.listeners = {{map, "ClickCounter", "First"}};
    }
    ~Devices() { input.SetObserver(nullptr); }

    // The same hand on every device: keys, every mouse button, motion and the wheel, a stick,
    // a trigger, face and menu buttons, and a finger in the stick area.
    void Everything() {
        for (const char* key : {"W", "K", "J", "Escape", "Tab"}) keys.Handle(KeyEvent{key, true});
        for (MouseButton b : {MouseButton::Left, MouseButton::Middle, MouseButton::Right}) {
            keys.Handle(MouseButtonEvent{b, true});
        }
        keys.Handle(MouseMotionEvent{12, 6});
        keys.Handle(MouseWheelEvent{1});
        pad.Handle(GamepadAxisEvent{0, GamepadAxis::LeftX, 1});
        pad.Handle(GamepadAxisEvent{0, GamepadAxis::RightTrigger, 1});
        for (GamepadButton b : {GamepadButton::South, GamepadButton::West, GamepadButton::Back, GamepadButton::Start}) {
            pad.Handle(GamepadButtonEvent{0, b, true});
        }
        touch.Handle(TouchEvent{1, TouchPhase::Down, 0.1f, 0.5f});
        touch.Handle(TouchEvent{1, TouchPhase::Move, 0.2f, 0.5f});
        world.Frame(0.02f);
    }

    World world;
    Input& input = world.Add<Input>();
    LastFrame observer;
    KeyboardMouseSource& keys;
    GamepadSource& pad;
    TouchSource& touch;
    std::vector<std::string> clicks;
};

TEST(Bindings, WithoutBindingsNoDeviceFeedsAnything) {
    Devices devices{InputBindings{}};
    devices.Everything();
    EXPECT_THAT(devices.observer.frame.HeldButtons(), IsEmpty());
    EXPECT_THAT(devices.observer.frame.Axes(), IsEmpty());
    EXPECT_THAT(devices.clicks, IsEmpty());
}

TEST(Bindings, EachDeviceFeedsTheNamesItsBindingsGive) {
    InputBindings bindings;
    bindings.keyboardMouse.keys = {{"k", "Jump"}, {"J", "Lean", -1}};
    bindings.keyboardMouse.menuKeys = {{"TAB", {"Missing", "MapButton"}}};
    bindings.keyboardMouse.middleButton = "Mark";
    bindings.keyboardMouse.wheelUp = "NextTool";
    bindings.keyboardMouse.look = {"Yaw", ""};
    bindings.gamepad.leftStick = {{"Strafe", ""}, false};
    bindings.gamepad.rightTrigger = "Throttle";
    bindings.gamepad.buttons = {{GamepadButton::South, "Jump"}};
    bindings.gamepad.menuButtons = {{GamepadButton::Back, {"MapButton"}}};
    bindings.touch.stick = {"Strafe", ""};
    Devices devices{bindings};
    devices.Everything();
    EXPECT_THAT(devices.observer.frame.HeldButtons(), UnorderedElementsAre("Jump", "Mark", "NextTool", "Throttle"));
    const float yaw = 12 * devices.keys.mouseSensitivity / 0.02f;
    EXPECT_THAT(devices.observer.frame.Axes(),
                UnorderedElementsAre(Pair("Lean", -1), Pair("Yaw", FloatEq(yaw)),
                                     Pair("Strafe", FloatEq(2))))  // the stick and the finger, fully over each
        << "nothing for the unbound up-looking axis, W, the other mouse buttons, West or Start";
    EXPECT_THAT(devices.clicks, ElementsAre("MapButton.First", "MapButton.First")) << "the Tab key, the Back button";
}

}  // namespace
}  // namespace holdout::test
