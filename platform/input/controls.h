#pragma once

#include <array>
#include <string_view>

namespace holdout::controls {

// The virtual buttons and axes the game reads.
inline constexpr std::string_view kAttackButton = "AttackButton";
inline constexpr std::string_view kReloadButton = "ReloadButton";
inline constexpr std::string_view kZoomButton = "ZoomButton";
inline constexpr std::string_view kRightButton = "RightButton";  // next weapon
inline constexpr std::string_view kLeftButton = "LeftButton";    // previous weapon

inline constexpr std::string_view kHorizontal = "Horizontal";  // strafe, right positive, -1..1
inline constexpr std::string_view kVertical = "Vertical";      // walk, forward positive, -1..1
inline constexpr std::string_view kMouseX = "Mouse X";         // turn rate, right positive
inline constexpr std::string_view kMouseY = "Mouse Y";         // look rate, up positive

// Select the carried weapon at that place of the switching order, 1 first (number keys).
inline constexpr std::array<std::string_view, 5> kWeaponSlotButtons{"Weapon1", "Weapon2", "Weapon3", "Weapon4",
                                                                   "Weapon5"};

// The look axes are turning rates in look units per second, not limited to -1..1: the player
// turns rotateSpeed degrees per look unit (the settings' look speed, 12 unless stored). Every
// device is scaled to the same unit, so one look speed means the same for all of them; at 12:
inline constexpr float kLookUnitsPerMouseCount = 1.0f / 120;  // 0.1 degrees per count
inline constexpr float kLookUnitsPerScreenHeight = 10;        // a drag the screen's height: 120 degrees
inline constexpr float kLookUnitsPerStickSecond = 15;         // a stick held fully over: 180 degrees a second

constexpr bool IsDeltaAxis(std::string_view axis) { return axis == kMouseX || axis == kMouseY; }

// Counts and drags arrive per frame: spread over the frame's dt seconds (> 0) they become a
// rate, which the player's look gathers back over the same time, so a count turns the view by
// the same angle however long the frame. A source keeps what comes in a frame of no time for
// the next frame.
inline float LookRate(float lookUnits, float dt) { return lookUnits / dt; }

}  // namespace holdout::controls
