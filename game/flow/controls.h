#pragma once

#include <array>
#include <string_view>

namespace holdout {

class Input;

namespace controls {

// The virtual buttons and axes the game reads. The program binds the devices to them.
inline constexpr std::string_view kAttackButton = "AttackButton";
inline constexpr std::string_view kReloadButton = "ReloadButton";
inline constexpr std::string_view kZoomButton = "ZoomButton";
inline constexpr std::string_view kRightButton = "RightButton";  // next weapon
inline constexpr std::string_view kLeftButton = "LeftButton";    // previous weapon

inline constexpr std::string_view kHorizontal = "Horizontal";  // strafe, right positive, -1..1
inline constexpr std::string_view kVertical = "Vertical";      // walk, forward positive, -1..1
// The look axes: turning rates in look units per second (platform/input/look_rate.h), right
// and up positive. The player turns rotateSpeed degrees per look unit (the settings' look
// speed, 12 unless stored).
inline constexpr std::string_view kMouseX = "Mouse X";
inline constexpr std::string_view kMouseY = "Mouse Y";

// Select the carried weapon at that place of the switching order, 1 first (number keys).
inline constexpr std::array<std::string_view, 5> kWeaponSlotButtons{"Weapon1", "Weapon2", "Weapon3", "Weapon4",
                                                                    "Weapon5"};

// Every name above.
inline constexpr std::array<std::string_view, 14> kAll{
    kAttackButton,
    kReloadButton,
    kZoomButton,
    kRightButton,
    kLeftButton,
    kHorizontal,
    kVertical,
    kMouseX,
    kMouseY,
    kWeaponSlotButtons[0],
    kWeaponSlotButtons[1],
    kWeaponSlotButtons[2],
    kWeaponSlotButtons[3],
    kWeaponSlotButtons[4],
};

}  // namespace controls

// Tells input that the look axes are turning rates, which it leaves unlimited. Every world the
// game runs in needs it.
void DeclareLookAxes(Input& input);

}  // namespace holdout
