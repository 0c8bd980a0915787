#pragma once

namespace holdout {

// Look axes are turning rates in look units per second, not limited to -1..1: the game turns
// its view by so many degrees per look unit. Every device is scaled to the same unit, so one
// look speed means the same for all of them; at 12 degrees a unit:
inline constexpr float kLookUnitsPerMouseCount = 1.0f / 120;  // 0.1 degrees per count
inline constexpr float kLookUnitsPerScreenHeight = 10;        // a drag the screen's height: 120 degrees
inline constexpr float kLookUnitsPerStickSecond = 15;         // a stick held fully over: 180 degrees a second

// Counts and drags arrive per frame: spread over the frame's dt seconds (> 0) they become a
// rate, which the player's look gathers back over the same time, so a count turns the view by
// the same angle however long the frame. A source keeps what comes in a frame of no time for
// the next frame.
inline float LookRate(float lookUnits, float dt) { return lookUnits / dt; }

}  // namespace holdout
