// The touch controls as the player arranged them in the settings: kept in the records, so a
// restart and every arena find them where they were left, and working there.
#include <gtest/gtest.h>

#include "app/input_bindings.h"
#include "arena_rig.h"
#include "game/flow/touch_layout.h"
#include "platform/input/touch_source.h"
#include "platform/store/record_store.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "temp_dir.h"

namespace holdout::test {
namespace {

// An arena with a finger on the screen.
struct TouchedArena : ArenaRig {
    // The input system takes ownership of the source and the reference stays for the tests to
    // feed. The initializer runs after the ArenaRig base is built, with the inherited constructors
    // too, so world is ready by then.
    TouchSource& touch = world.Get<Input>().AddSource(std::make_unique<TouchSource>(world, GameInputBindings().touch));

    using ArenaRig::ArenaRig;
    // The centre of the named control, 0-1 of the screen.
    std::pair<float, float> Centre(const char* name) {
        const Gui& gui = world.Get<Gui>();
        const ScreenRect r = LayoutRect(*world.Find(name), gui.ScreenWidth(), gui.ScreenHeight());
        // Divides the pixels by the screen's size, since touch events are given in the same 0-1
        // fractions.
        return {(r.x + r.width / 2) / gui.ScreenWidth(), (r.y + r.height / 2) / gui.ScreenHeight()};
    }
    // The press gets a frame of its own so that it is taken up before the finger moves. Move and
    // Up then arrive together, and two more frames let the control settle at its new place.
    void Drag(std::pair<float, float> from, std::pair<float, float> to) {
        touch.Handle({1, TouchPhase::Down, from.first, from.second});
        Run(kFrame);
        touch.Handle({1, TouchPhase::Move, to.first, to.second});
        touch.Handle({1, TouchPhase::Up, to.first, to.second});
        Run(2 * kFrame);
    }
    // Whether a finger resting at the point fires the held pistol.
    bool FiresAt(std::pair<float, float> at) {
        WeaponController* gun = Pistol();
        // Each try starts from the same _fireSpeed, so calls in a row do not depend on each other
        // through it.
        gun->_fireSpeed = gun->fireSpeed;
        const int before = gun->_bullets;
        // Uses finger 2, apart from the dragging finger 1. It is lifted and a frame is run before
        // returning, so the next call starts with no finger down.
        touch.Handle({2, TouchPhase::Down, at.first, at.second});
        Run(2 * kFrame);
        touch.Handle({2, TouchPhase::Up, at.first, at.second});
        Run(kFrame);
        // A shot is known by the bullet it costs, so every call that returns true leaves the
        // pistol with fewer.
        return gun->_bullets < before;
    }
    // Goes the player's own way through the menus, each click opening the panel that holds the
    // next button. CloseArranging goes back through them in reverse and ends with the game
    // running.
    void OpenArranging() {
        Click("PauseGame");
        Click("ShowSettingsPanel");
        Click("EditLayout");
        Run(kFrame);
    }
    void CloseArranging() {
        Click("DoneLayout");
        Click("DoneButton");
        Click("ResumeGame");
        Run(kFrame);
    }
};

TEST(TouchLayout, AMovedFireButtonIsWhereItWasLeftAfterARestartInEveryArenaAndFiresThere) {
    TempDir dir;
    const std::string records = dir.Path() + "/records.db";
    // These outlive the first arena, because the restarted ones are compared with them.
    std::pair<float, float> made, moved;
    RectTransform placed;
    {
        // The block ends this arena before another opens the same records file, as a restart
        // would.
        TouchedArena arena(records);
        arena.Run(0.5);
        made = arena.Centre("AttackButton");
        // Shows that the button works where it was made; without this, its not firing there later
        // would prove nothing.
        ASSERT_TRUE(arena.FiresAt(made));
        arena.OpenArranging();
        EXPECT_FALSE(arena.world.Find("SettingsPanel")) << "the panels give way to the controls";
        EXPECT_FALSE(arena.world.Find("PausePanel"));
        ASSERT_TRUE(arena.world.Find("LayoutPanel"));
        arena.Drag(made, {made.first - 0.3f, made.second - 0.1f});
        moved = arena.Centre("AttackButton");
        EXPECT_NEAR(moved.first, made.first - 0.3f, 1e-4f);
        arena.CloseArranging();
        EXPECT_FALSE(arena.world.Get<Input>().arrangingControls);
        EXPECT_TRUE(arena.FiresAt(moved)) << "the button's area follows it";
        // The old place must have gone dead, or the button would have two areas.
        EXPECT_FALSE(arena.FiresAt(made));
        const RectTransform* rect = arena.world.Find("AttackButton")->GetComponent<RectTransform>();
        // Copies the numbers out, since rect belongs to an arena that ends with this block.
        placed.offsetX = rect->offsetX;
        placed.offsetY = rect->offsetY;
        EXPECT_FLOAT_EQ(arena.world.Get<RecordStore>().GetFloat("AttackButtonX", 0), rect->offsetX);
        // The fallback of 0 differs from the expected 1, so a size that was never stored fails
        // here.
        EXPECT_FLOAT_EQ(arena.world.Get<RecordStore>().GetFloat("AttackButtonSize", 0), 1);
    }
    // One layout serves all three scenes: they read the same records, though it was arranged in
    // only one of them.
    for (const char* scene : {"Arena", "ArenaDefense", "ArenaLevels"}) {
        SCOPED_TRACE(scene);
        TouchedArena restarted(records, scene);
        restarted.Run(0.5);
        const RectTransform* rect = restarted.world.Find("AttackButton")->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(rect->offsetX, placed.offsetX);
        EXPECT_FLOAT_EQ(rect->offsetY, placed.offsetY);
        EXPECT_TRUE(restarted.FiresAt(moved));
        EXPECT_FALSE(restarted.FiresAt(made));
    }
}

TEST(TouchLayout, ResetPutsEveryControlBackAsItWasMadeAndDoneStoresThat) {
    TouchedArena arena;
    arena.Run(0.5);
    RectTransform* stick = arena.world.Find("MoveStick")->GetComponent<RectTransform>();
    const float madeX = stick->offsetX, madeWidth = stick->width;
    arena.OpenArranging();
    const auto at = arena.Centre("MoveStick");
    arena.Drag(at, {at.first + 0.2f, at.second - 0.1f});
    // The drag must have had an effect, or the reset below would have nothing to undo.
    EXPECT_NE(stick->offsetX, madeX);
    arena.Click("ResetLayout");
    EXPECT_FLOAT_EQ(stick->offsetX, madeX);
    EXPECT_FLOAT_EQ(stick->width, madeWidth);
    arena.CloseArranging();
    // The fallback of -1 tells a stored size of 1 from a missing one. What was stored is the
    // layout as made, not the dragged one that came before the reset.
    EXPECT_FLOAT_EQ(arena.world.Get<RecordStore>().GetFloat("MoveStickX", -1), madeX);
    EXPECT_FLOAT_EQ(arena.world.Get<RecordStore>().GetFloat("MoveStickSize", -1), 1);
}

TEST(TouchLayout, TheOpacitySliderAppliesAsItMovesAndIsStoredWithTheSettings) {
    TempDir dir;
    const std::string records = dir.Path() + "/records.db";
    {
        TouchedArena arena(records);
        arena.Run(0.1);
        EXPECT_FLOAT_EQ(arena.world.Get<Input>().controlsOpacity, 1);
        arena.Click("PauseGame");
        arena.Click("ShowSettingsPanel");
        FindSlider(arena.world, "ControlsOpacitySlider")->SetValue(0.4f);
        arena.Run(ArenaRig::kFrame);
        // Checked before the Done click: the opacity follows the slider at once, and the click
        // comes before the next arena looks for the value in the records.
        EXPECT_FLOAT_EQ(arena.world.Get<Input>().controlsOpacity, 0.4f);
        arena.Click("DoneButton");
    }
    TouchedArena next(records);
    next.Run(0.1);
    EXPECT_FLOAT_EQ(next.world.Get<Input>().controlsOpacity, 0.4f);
}

TEST(TouchLayout, LeavingTheArenaWhileArrangingLetsTheNextArenasFingersPressAgain) {
    TouchedArena arena;
    arena.Run(0.1);
    arena.OpenArranging();
    ASSERT_TRUE(arena.world.Get<Input>().arrangingControls);
    // Leaves without the Done click. The Input belongs to the world, which stays while the scene
    // changes, so the flag has to be cleared on the way out or it would carry over into the next
    // arena.
    ASSERT_TRUE(arena.world.LoadSceneNow("ArenaDefense"));
    EXPECT_FALSE(arena.world.Get<Input>().arrangingControls);
}

}  // namespace
}  // namespace holdout::test
