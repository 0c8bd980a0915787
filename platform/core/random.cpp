/*
 * Expands a seed into four state words and derives integer and float ranges from the generator's
 * 64-bit output.
 */
#include "platform/core/random.h"

namespace holdout {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void Random::Seed(uint64_t seed) {
    // SplitMix advances seed by reference, so each word differs; an all-zero state would yield
    // only zeros.
    for (uint64_t& s : state_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::Next() {
    uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

// span must not be 0. Draws from the largest multiple of span upward are repeated, as they would
// favour low remainders.
uint64_t Random::UniformBelow(uint64_t span) {
    // Rejection keeps the draw uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return r % span;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow int. For -3 and 2 the span is 5, giving -3 to 1.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(UniformBelow(span)));
}

float Random::Range(float min, float max) {
    // 24 random bits over 2^24 steps, so both ends can come up.
    constexpr uint32_t kSteps = 1u << 24;
    // Integers up to 2^24 are exact in float, so the top draw gives exactly 1.
    float t = static_cast<float>(UniformBelow(kSteps + 1)) / static_cast<float>(kSteps);
    return min + (max - min) * t;
}

}  // namespace holdout
