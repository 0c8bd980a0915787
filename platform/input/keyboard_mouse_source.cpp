#include "platform/input/keyboard_mouse_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/core/world.h"
#include "platform/input/controls.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace holdout {

namespace {

struct KeyBinding {
    std::string_view key;      // lower case
    std::string_view control;  // a button, or an axis when axisValue is not 0
    float axisValue;
};
constexpr std::array<KeyBinding, 12> kKeyBindings{{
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
    frame.AddAxis(controls::kMouseX, motionX_ * mouseSensitivity);
    frame.AddAxis(controls::kMouseY, -motionY_ * mouseSensitivity);

    if (escapePending_) {
        for (const std::string& name : escapeButtons) {
            if (Button* button = FindButton(world_, name); button && world_.Get<Input>().Click(*button)) break;
        }
    }
    keysPressedSinceSample_.clear();
    std::fill(std::begin(mousePressedSinceSample_), std::end(mousePressedSinceSample_), false);
    motionX_ = motionY_ = wheel_ = 0;
    escapePending_ = false;
}

}  // namespace holdout
