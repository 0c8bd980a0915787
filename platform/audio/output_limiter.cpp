#include "platform/audio/output_limiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace holdout {

OutputLimiter::OutputLimiter(int channels, int sampleRate)
    : channels_(std::max(channels, 1)),
      lookAhead_(std::max(1, static_cast<int>(std::lround(kLookAheadSeconds * sampleRate)))),
      releaseStep_(static_cast<float>(1 - std::exp(-1 / (kReleaseSeconds * sampleRate)))),
      delayed_(static_cast<size_t>(lookAhead_ * channels_), 0.0f),
      needed_(static_cast<size_t>(lookAhead_ + 1), 1.0f),
      held_(static_cast<size_t>(lookAhead_), 1.0f),
      heldSum_(lookAhead_) {}

void OutputLimiter::Process(float* samples, size_t frames) {
    const size_t lookAhead = static_cast<size_t>(lookAhead_);
    const size_t channels = static_cast<size_t>(channels_);
    for (size_t f = 0; f < frames; ++f, ++at_) {
        float* frame = samples + f * channels;
        float peak = 0;
        for (size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c]));
        needed_[at_ % needed_.size()] = peak > kCeiling ? kCeiling / peak : 1.0f;

        // The frame leaving the delay now is the oldest of the needed window. Each held gain
        // averaged here comes from a window that holds the leaving frame, so the average stays
        // at or below what that frame needs.
        float lowest = *std::min_element(needed_.begin(), needed_.end());
        hold_ = std::min(lowest, hold_ + (1 - hold_) * releaseStep_);
        float& slot = held_[at_ % lookAhead];
        heldSum_ += hold_ - slot;
        slot = hold_;
        // Once per round the sum is taken afresh, so rounding never builds up.
        if (at_ % lookAhead == lookAhead - 1) heldSum_ = std::accumulate(held_.begin(), held_.end(), 0.0);
        float gain = static_cast<float>(heldSum_ / static_cast<double>(lookAhead));

        float* delayed = &delayed_[(at_ % lookAhead) * channels];
        for (size_t c = 0; c < channels; ++c) {
            float out = std::clamp(delayed[c] * gain, -kCeiling, kCeiling);
            delayed[c] = frame[c];
            frame[c] = out;
        }
        lastGain_ = gain;
    }
}

}  // namespace holdout
