#include "platform/input/keyboard_mouse_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/menu_buttons.h"

namespace holdout {

namespace {

struct KeyBinding {
    std::string_view key;      // lower case
    std::string_view control;  // a button, or an axis when axisValue is not 0
    float axisValue;
};
constexpr std::array<KeyBinding, 17> kKeyBindings{{
    {"w", controls::kVertical, 1},
    {"s", controls::kVertical, -1},
    {"d", controls::kHorizontal, 1},
    {"a", controls::kHorizontal, -1},
    {"up", controls::kVertical, 1},
    {"down", controls::kVertical, -1},
    {"right", controls::kHorizontal, 1},
    {"left", controls::kHorizontal, -1},
    {"r", controls::kReloadButton, 0},
    {"z", controls::kZoomButton, 0},
    {"e", controls::kRightButton, 0},
    {"q", controls::kLeftButton, 0},
    {"1", controls::kWeaponSlotButtons[0], 0},
    {"2", controls::kWeaponSlotButtons[1], 0},
    {"3", controls::kWeaponSlotButtons[2], 0},
    {"4", controls::kWeaponSlotButtons[3], 0},
    {"5", controls::kWeaponSlotButtons[4], 0},
}};

std::string LowerCase(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

KeyboardMouseSource::KeyboardMouseSource(World& world) : world_(world) {}

void KeyboardMouseSource::Handle(const KeyEvent& event) {
    std::string key = LowerCase(event.key);
    if (!event.down) {
        std::erase(keysDown_, key);
        return;
    }
    if (Contains(keysDown_, key)) return;  // a key repeat
    if (key == "escape") escapePending_ = true;
    if (keysDown_.size() >= kMaxKeysDown) return;
    keysDown_.push_back(key);
    if (!Contains(keysPressedSinceSample_, key)) keysPressedSinceSample_.push_back(key);
}

void KeyboardMouseSource::Handle(const MouseButtonEvent& event) {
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
    for (const KeyBinding& binding : kKeyBindings) {
        if (!Active(binding.key)) continue;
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
    if (mouse(MouseButton::Left)) frame.Hold(controls::kAttackButton);
    if (mouse(MouseButton::Right)) frame.Hold(controls::kZoomButton);
    if (wheel_ > 0) frame.Hold(controls::kRightButton);
    if (wheel_ < 0) frame.Hold(controls::kLeftButton);
    if (const float dt = world_.UnscaledDeltaTime(); dt > 0) {
        frame.AddAxis(controls::kMouseX, controls::LookRate(motionX_ * mouseSensitivity, dt));
        frame.AddAxis(controls::kMouseY,
                      controls::LookRate(-motionY_ * mouseSensitivity, dt) * world_.Get<Input>().LookYSign());
        motionX_ = motionY_ = 0;
    }

    if (escapePending_) ClickFirstShown(world_, escapeButtons);
    if (pausePending_) ClickFirstShown(world_, pauseButtons);
    keysPressedSinceSample_.clear();
    std::fill(std::begin(mousePressedSinceSample_), std::end(mousePressedSinceSample_), false);
    wheel_ = 0;
    escapePending_ = pausePending_ = false;
}

}  // namespace holdout
