/*
 * Gathers key and mouse events as they arrive and turns them into buttons, axes and menu clicks
 * when Sample is called. The Handle methods note which keys and buttons are down, which went down
 * since the last Sample, and the summed motion and wheel turns. Sample reads both the standing
 * state and what came in since, then clears the latter, so a short press is seen once. Motion is
 * cleared only after a frame that took time.
 */
#include "platform/input/keyboard_mouse_source.h"

#include <algorithm>
#include <cctype>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/menu_buttons.h"

namespace holdout {

namespace {

std::string LowerCase(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// An empty name means that the input is not bound to a button.
void HoldIf(InputFrame& frame, bool active, const std::string& button) {
    if (active && !button.empty()) frame.Hold(button);
}

}  // namespace

KeyboardMouseSource::KeyboardMouseSource(World& world, KeyboardMouseBindings bindings)
    : world_(world), bindings_(std::move(bindings)) {
    // Handle lowers the names in events the same way, so plain string comparison is enough from
    // here on.
    for (KeyBinding& binding : bindings_.keys) binding.key = LowerCase(binding.key);
    for (MenuKey& menuKey : bindings_.menuKeys) menuKey.key = LowerCase(menuKey.key);
}

void KeyboardMouseSource::Handle(const KeyEvent& event) {
    std::string key = LowerCase(event.key);
    if (!event.down) {
        // keysPressedSinceSample_ is left alone here, which is what lets a quick tap reach the
        // next Sample.
        std::erase(keysDown_, key);
        return;
    }
    if (Contains(keysDown_, key)) return;  // a key repeat
    for (const MenuKey& menuKey : bindings_.menuKeys) {
        if (menuKey.key != key) continue;
        // The binding's address is its identity in menusPending_, so bindings_.menuKeys must not
        // be resized while clicks wait.
        const MenuButtons* menu = &menuKey.menu;
        const bool pending = std::find(menusPending_.begin(), menusPending_.end(), menu) != menusPending_.end();
        if (!pending) menusPending_.push_back(menu);
    }
    // Checked after the menu keys, so that those still work when the list is full.
    if (keysDown_.size() >= kMaxKeysDown) return;
    keysDown_.push_back(key);
    if (!Contains(keysPressedSinceSample_, key)) keysPressedSinceSample_.push_back(key);
}

void KeyboardMouseSource::Handle(const MouseButtonEvent& event) {
    // Indexes arrays of three, so the values of MouseButton must stay within 0 to 2.
    auto index = static_cast<size_t>(event.button);
    mouseDown_[index] = event.down;
    if (event.down) mousePressedSinceSample_[index] = true;
}

void KeyboardMouseSource::Handle(const MouseMotionEvent& event) {
    motionX_ += event.dx;
    motionY_ += event.dy;
}

void KeyboardMouseSource::Handle(const MouseWheelEvent& event) { wheel_ += event.notches; }

bool KeyboardMouseSource::Active(std::string_view key) const {
    return Contains(keysDown_, key) || Contains(keysPressedSinceSample_, key);
}

void KeyboardMouseSource::Sample(InputFrame& frame) {
    for (const KeyBinding& binding : bindings_.keys) {
        if (!Active(binding.key) || binding.control.empty()) continue;
        // A value other than 0 makes the binding an axis. Keys bound to one axis with 1 and -1
        // cancel out to 0 while both are down.
        if (binding.axisValue != 0) {
            frame.AddAxis(binding.control, binding.axisValue);
        } else {
            frame.Hold(binding.control);
        }
    }
    auto mouse = [&](MouseButton button) {
        auto i = static_cast<size_t>(button);
        return mouseDown_[i] || mousePressedSinceSample_[i];
    };
    HoldIf(frame, mouse(MouseButton::Left), bindings_.leftButton);
    HoldIf(frame, mouse(MouseButton::Middle), bindings_.middleButton);
    HoldIf(frame, mouse(MouseButton::Right), bindings_.rightButton);
    // Turns are summed, so two notches up and two down between frames hold neither button.
    HoldIf(frame, wheel_ > 0, bindings_.wheelUp);
    HoldIf(frame, wheel_ < 0, bindings_.wheelDown);
    // A frame of no time keeps its motion for the next frame, so that no count is lost.
    if (const float dt = world_.UnscaledDeltaTime(); dt > 0) {
        if (!bindings_.look.x.empty()) {
            // With 1/120 unit a count, 12 counts in a frame of 0.02 s give 0.1 / 0.02 = 5 units a
            // second.
            frame.AddAxis(bindings_.look.x, LookRate(motionX_ * mouseSensitivity, dt));
        }
        if (!bindings_.look.y.empty()) {
            frame.AddAxis(bindings_.look.y,
                          LookRate(-motionY_ * mouseSensitivity, dt) * world_.Get<Input>().LookYSign());
        }
        motionX_ = motionY_ = 0;
    }

    for (const MenuButtons* menu : menusPending_) ClickFirstShown(world_, *menu);
    if (pausePending_) ClickFirstShown(world_, bindings_.pauseMenu);
    keysPressedSinceSample_.clear();
    std::fill(std::begin(mousePressedSinceSample_), std::end(mousePressedSinceSample_), false);
    wheel_ = 0;
    menusPending_.clear();
    pausePending_ = false;
}

}  // namespace holdout
