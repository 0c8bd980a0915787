#pragma once

#include <cstdint>

namespace holdout {

// Seeded uniform source. Its own arithmetic (not <random>'s distributions, whose output differs
// between standard libraries) so that a seed replays the same match everywhere.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    // Uniform integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    uint64_t Next();

private:
    uint64_t UniformBelow(uint64_t span);
    uint64_t state_[4];
};

}  // namespace holdout
