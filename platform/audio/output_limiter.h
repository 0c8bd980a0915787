#pragma once

#include <cstddef>
#include <vector>

namespace holdout {

// A look-ahead peak limiter on interleaved float frames, the last step before the device: its
// output never goes beyond the ceiling, and a signal that stays below it comes out unchanged,
// only later by the look-ahead. The gain falls over the look-ahead before a peak arrives, so
// it never cuts a waveform flat, and recovers over the release time after it.
class OutputLimiter {
public:
    static constexpr float kCeiling = 0.89f;  // of full scale, about -1 dB
    static constexpr double kLookAheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.08;

    OutputLimiter(int channels, int sampleRate);

    // Limits frames in place.
    void Process(float* samples, size_t frames);
    int LookAheadFrames() const { return lookAhead_; }
    float Gain() const { return lastGain_; }  // applied to the latest frame out, 0-1

private:
    int channels_;
    int lookAhead_;               // frames
    float releaseStep_;           // share of the way back to 1 per frame
    std::vector<float> delayed_;  // lookAhead_ frames of input, a ring
    std::vector<float> needed_;   // per frame: the gain it needs, lookAhead_ + 1 of them, a ring
    std::vector<float> held_;     // per frame: the gain held through the release, lookAhead_ of them
    size_t at_ = 0;               // frames processed
    float hold_ = 1;
    double heldSum_;  // sum of held_
    float lastGain_ = 1;
};

}  // namespace holdout
