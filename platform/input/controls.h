#pragma once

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
inline constexpr std::string_view kMouseX = "Mouse X";         // turn this frame, right positive
inline constexpr std::string_view kMouseY = "Mouse Y";         // look this frame, up positive

// Look axes are this frame's movement, not a position: they are not limited to -1..1.
constexpr bool IsDeltaAxis(std::string_view axis) { return axis == kMouseX || axis == kMouseY; }

}  // namespace holdout::controls
