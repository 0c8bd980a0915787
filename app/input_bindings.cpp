/*
 * Builds the tables that tie keys, mouse, gamepad and on-screen input to the named controls and
 * menu buttons of the game. One builder fills the keyboard and mouse table, another the gamepad's,
 * and GameInputBindings joins them with the axis pairs of the on-screen controls. Several inputs
 * share one control name, so a reader of that name need not know which device drove it.
 */
#include "app/input_bindings.h"

#include <string>

#include "game/flow/controls.h"
#include "game/flow/menu_buttons.h"

namespace holdout {

namespace {

// std::string does not convert implicitly from a string_view, so each name is converted here.
std::string Name(std::string_view name) { return std::string(name); }

KeyboardMouseBindings KeyboardMouse() {
    using namespace controls;
    KeyboardMouseBindings bindings;
    // The number is the direction on the axis: w and s drive one control at 1 and -1. Button
    // entries leave it out.
    bindings.keys = {
        {"w", Name(kVertical), 1},       {"s", Name(kVertical), -1},      {"d", Name(kHorizontal), 1},
        {"a", Name(kHorizontal), -1},    {"up", Name(kVertical), 1},      {"down", Name(kVertical), -1},
        {"right", Name(kHorizontal), 1}, {"left", Name(kHorizontal), -1}, {"r", Name(kReloadButton)},
        {"z", Name(kZoomButton)},        {"e", Name(kRightButton)},       {"q", Name(kLeftButton)},
    };
    // Places count from 0 and keys from 1, so place 0 binds key "1".
    for (size_t place = 0; place < kWeaponSlotButtons.size(); ++place) {
        bindings.keys.push_back({std::to_string(place + 1), Name(kWeaponSlotButtons[place])});
    }
    // Escape closes the settings panel, resumes or pauses the match, and is Back on the
    // mode-select and results screens: whichever of them is on screen, in this order.
    bindings.menuKeys = {
        {"escape",
         {Name(menu_buttons::kDoneButton), Name(menu_buttons::kResumeGame), Name(menu_buttons::kPauseGame),
          Name(menu_buttons::kBackButton), Name(menu_buttons::kButtonExit)}}};
    bindings.leftButton = Name(kAttackButton);
    bindings.rightButton = Name(kZoomButton);
    bindings.wheelUp = Name(kRightButton);
    bindings.wheelDown = Name(kLeftButton);
    bindings.look = {Name(kMouseX), Name(kMouseY)};
    // A lost focus pauses a running match; a paused one stays paused.
    bindings.pauseMenu = {Name(menu_buttons::kPauseGame)};
    return bindings;
}

GamepadBindings Gamepad() {
    using namespace controls;
    GamepadBindings bindings;
    bindings.leftStick = {{Name(kHorizontal), Name(kVertical)}, false};
    bindings.rightStick = {{Name(kMouseX), Name(kMouseY)}, true};
    bindings.rightTrigger = Name(kAttackButton);
    bindings.leftTrigger = Name(kZoomButton);
    bindings.buttons = {
        {GamepadButton::West, Name(kReloadButton)},
        {GamepadButton::RightShoulder, Name(kRightButton)},
        {GamepadButton::LeftShoulder, Name(kLeftButton)},
    };
    // Resume stands before pause, as in Escape's list, so one button serves both states.
    bindings.menuButtons = {
        {GamepadButton::Start, {Name(menu_buttons::kResumeGame), Name(menu_buttons::kPauseGame)}},
    };
    return bindings;
}

}  // namespace

InputBindings GameInputBindings() {
    using namespace controls;
    return {KeyboardMouse(), Gamepad(), {{Name(kHorizontal), Name(kVertical)}, {Name(kMouseX), Name(kMouseY)}}};
}

}  // namespace holdout
