// The on-screen controls a player arranges: dragged and sized by their handles while the
// controls are being arranged, then working where they were left.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_source.h"
#include "platform/input/touch_stick.h"
#include "platform/input/virtual_button.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "ui/click_counter.h"

namespace holdout::test {
namespace {

// A 1280x720 screen, the reference size, so pixels and reference pixels agree: a fire
// button anchored to the bottom-right corner (its centre at 1100, 500, 100 across), a stick
// anchored to the bottom-left (centre at 250, 500, 200 across) and a DONE button at the top.
class Arrange : public ::testing::Test {
protected:
    void SetUp() override {
        world.Add<Gui>().SetScreenSize(1280, 720);
        fire = Control("FireControl", 1, 1, -180, -220, 100);
        fire->GetObject().AddComponent<VirtualButton>()->button = "AttackButton";
        stick = Control("Stick", 0, 1, 250, -220, 200);
        stick->GetObject().AddComponent<TouchStick>();
        Object* menu = world.CreateObject("Menu");
        menu->AddComponent<ClickCounter>()->trace = &trace;
        RectTransform* done = Control("Done", 0.5f, 0, 0, 50, 100);
        done->GetObject().AddComponent<Button>()->onClick.listeners = {{menu, "ClickCounter", "First"}};
    }
    // A square control of side size, pivot at its centre, offset from its anchor.
    RectTransform* Control(const char* name, float anchorX, float anchorY, float x, float y, float size) {
        auto* r = world.CreateObject(name)->AddComponent<RectTransform>();
        r->anchorX = anchorX;
        r->anchorY = anchorY;
        r->offsetX = x;
        r->offsetY = y;
        r->width = r->height = size;
        return r;
    }
    void Finger(int64_t id, TouchPhase phase, float x, float y) { touch.Handle({id, phase, x / 1280, y / 720}); }
    // A finger that comes down, moves and lifts between two frames.
    void Drag(int64_t id, float x0, float y0, float x1, float y1) {
        Finger(id, TouchPhase::Down, x0, y0);
        Finger(id, TouchPhase::Move, x1, y1);
        Finger(id, TouchPhase::Up, x1, y1);
        world.Frame(0.02f);
        world.Frame(0.02f);
    }
    bool FiresAt(float x, float y) {
        Finger(90, TouchPhase::Down, x, y);
        world.Frame(0.02f);
        const bool fired = input.GetButton("AttackButton");
        Finger(90, TouchPhase::Up, x, y);
        world.Frame(0.02f);
        return fired;
    }
    ScreenRect Where(const RectTransform* r) const { return LayoutRect(r->GetObject(), 1280, 720); }

    World world;
    Input& input = world.Add<Input>();
    TouchSource& touch = input.AddSource(
        std::make_unique<TouchSource>(world, TouchBindings{{"Horizontal", "Vertical"}, {"Mouse X", "Mouse Y"}}));
    RectTransform* fire = nullptr;
    RectTransform* stick = nullptr;
    std::vector<std::string> trace;
};

TEST_F(Arrange, AMovedFireButtonFiresWhereItWasLeftAndNoLongerWhereItWas) {
    ASSERT_TRUE(FiresAt(1100, 500));
    input.arrangingControls = true;
    Drag(1, 1100, 500, 700, 300);
    EXPECT_FALSE(input.GetButton("AttackButton")) << "arranging, a finger on it does not fire";
    EXPECT_FLOAT_EQ(fire->offsetX, -580);
    EXPECT_FLOAT_EQ(fire->offsetY, -420);

    input.arrangingControls = false;
    EXPECT_TRUE(FiresAt(700, 300)) << "the button's area followed it";
    EXPECT_FALSE(FiresAt(1100, 500));
}

TEST_F(Arrange, ACornerHandleSizesAControlAboutItsCentreWithinLimits) {
    input.arrangingControls = true;
    const ScreenRect before = Where(fire);
    // Its handle sits on the bottom-right corner, 50 from the centre each way.
    Drag(2, 1150, 550, 1175, 575);  // half as far again from the centre
    const ScreenRect after = Where(fire);
    EXPECT_NEAR(after.width, 150, 1e-3f);
    EXPECT_NEAR(after.x + after.width / 2, before.x + before.width / 2, 1e-3f) << "the centre stays";
    EXPECT_NEAR(after.y + after.height / 2, before.y + before.height / 2, 1e-3f);

    const ScreenRect big = Where(fire);
    Drag(3, big.x + big.width, big.y + big.height, 1100, 500);  // onto the centre: as small as it goes
    EXPECT_NEAR(Where(fire).width, TouchSource::kMinControlPixels, 1e-3f);
}

TEST_F(Arrange, AControlDraggedOffTheScreenStaysWholeOnIt) {
    input.arrangingControls = true;
    Drag(4, 1100, 500, 1500, 900);
    const ScreenRect r = Where(fire);
    EXPECT_NEAR(r.x + r.width, 1280, 1e-3f);
    EXPECT_NEAR(r.y + r.height, 720, 1e-3f);
}

TEST_F(Arrange, WhileArrangingButtonsStillClickAndOtherFingersDoNothing) {
    input.arrangingControls = true;
    Finger(5, TouchPhase::Down, 640, 60);
    Finger(5, TouchPhase::Up, 640, 60);
    Finger(6, TouchPhase::Down, 900, 300);  // on the view: no look
    Finger(6, TouchPhase::Move, 1000, 300);
    world.Frame(0.02f);
    EXPECT_EQ(trace, std::vector<std::string>{"Menu.First"});
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
}

TEST_F(Arrange, TheStickWalksFromItsOwnRingAndMovesWithIt) {
    auto walkFrom = [&](float x, float y) {
        Finger(7, TouchPhase::Down, x, y);
        Finger(7, TouchPhase::Move, x + 50, y);  // half the ring's radius of 100
        world.Frame(0.02f);
        const float h = input.GetAxis("Horizontal");
        Finger(7, TouchPhase::Up, x + 50, y);
        world.Frame(0.02f);
        return h;
    };
    EXPECT_NEAR(walkFrom(250, 500), 0.5f, 1e-5f);
    EXPECT_NEAR(walkFrom(250, 640), 0.5f, 1e-5f) << "within its reach of 1.5 radii";
    EXPECT_EQ(walkFrom(250, 200), 0) << "out of reach: the stick area of a scene without a stick is gone";

    input.arrangingControls = true;
    Drag(8, 250, 500, 250, 300);
    input.arrangingControls = false;
    EXPECT_NEAR(walkFrom(250, 300), 0.5f, 1e-5f);
    EXPECT_EQ(walkFrom(250, 560), 0) << "where it was is off its reach now";
}

}  // namespace
}  // namespace holdout::test
