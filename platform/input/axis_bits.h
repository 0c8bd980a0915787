#pragma once

#include <bit>
#include <cstdint>

namespace holdout {

// Recorded axes compare by bits, so that -0 and +0, which a component may tell apart, replay
// as they were. An axis nobody wrote reads +0.
inline bool SameAxisValue(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
inline bool ReadsAsUnwritten(float value) { return SameAxisValue(value, 0.0f); }

}  // namespace holdout
