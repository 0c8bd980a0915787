/*
 * Feeds generated sine waves through OutputLimiter and compares the result with the input sample
 * by sample. The limiter works in place and delays the signal by its look-ahead, so output is
 * matched with input that many frames earlier. Process counts stereo frames while the vectors hold
 * single floats, hence the halved sizes in calls and the doubled indices in checks. Gain and
 * delayed samples carry over from call to call, so each signal gets a limiter of its own.
 */
#include "platform/audio/output_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace holdout {
namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// Interleaved stereo: a sine of amplitude on both channels for seconds.
std::vector<float> Sine(float hz, float amplitude, double seconds) {
    // Two floats per frame: 0.5 s makes 22050 frames and 44100 floats.
    std::vector<float> frames(2 * static_cast<size_t>(seconds * kRate));
    for (size_t f = 0; f < frames.size() / 2; ++f) {
        float value = amplitude * std::sin(2 * kPi * hz * static_cast<float>(f) / kRate);
        frames[2 * f] = frames[2 * f + 1] = value;
    }
    return frames;
}

// from counts floats, not frames.
float Peak(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

TEST(OutputLimiter, ASignalBelowTheCeilingComesOutUnchangedOnlyLater) {
    OutputLimiter limiter(2, kRate);
    std::vector<float> in = Sine(440, 0.8f, 0.1);
    std::vector<float> out = in;
    limiter.Process(out.data(), out.size() / 2);
    const size_t delay = 2 * static_cast<size_t>(limiter.LookAheadFrames());
    for (size_t i = 0; i < delay; ++i) EXPECT_EQ(out[i], 0.0f);
    // Exact equality: below the ceiling the gain must be precisely 1, not just close to it.
    for (size_t i = delay; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(OutputLimiter, ASumFarBeyondFullScaleNeverPassesTheCeilingAndKeepsItsShape) {
    struct Case {
        const char* name;
        float hz, amplitude;
    };
    const Case cases[] = {{"low and loud", 60, 6}, {"shrill", 5000, 2}, {"just over", 440, 0.95f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputLimiter limiter(2, kRate);
        // The quiet lead-in lets the loud part hit a limiter that is already running at full gain.
        std::vector<float> quiet = Sine(c.hz, 0.1f, 0.05);
        std::vector<float> in = quiet;
        std::vector<float> loud = Sine(c.hz, c.amplitude, 0.2);
        in.insert(in.end(), loud.begin(), loud.end());
        std::vector<float> out = in;
        limiter.Process(out.data(), out.size() / 2);
        EXPECT_LE(Peak(out), OutputLimiter::kCeiling);
        // Past the attack the loud part sits just under the ceiling, not squashed far below.
        EXPECT_GT(Peak(out, quiet.size() + 2 * kRate / 20), 0.9f * OutputLimiter::kCeiling);
        // Never cut flat: no run of samples held at the ceiling.
        size_t run = 0, longest = 0;
        // Only the left channel is walked, which is enough because Sine writes the same value to
        // both.
        for (size_t i = 0; i < out.size(); i += 2) {
            run = std::abs(out[i]) >= OutputLimiter::kCeiling ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, 2u);
    }
}

TEST(OutputLimiter, AfterASpikeTheGainComesBackOverTheReleaseTime) {
    OutputLimiter limiter(2, kRate);
    std::vector<float> in = Sine(440, 0.5f, 0.5);
    // The even index is the left channel of frame 1000; the right one keeps its sine value.
    in[2 * 1000] = 8;  // one sample, one channel: both channels duck together
    std::vector<float> out = in;
    const size_t spikeOut = 2 * (1000 + static_cast<size_t>(limiter.LookAheadFrames()));
    limiter.Process(out.data(), out.size() / 2);
    EXPECT_LE(Peak(out), OutputLimiter::kCeiling);
    EXPECT_NEAR(out[spikeOut], OutputLimiter::kCeiling, 1e-4f);
    // The gain at the spike is the ceiling over 8, and the right channel's input is at most 0.5,
    // so their product bounds it. A limiter that ducked only the left channel would fail here.
    EXPECT_LT(std::abs(out[spikeOut + 1]), 0.5f * OutputLimiter::kCeiling / 8 + 1e-3f);
    // The gain glides down before the spike: no step between neighbouring frames.
    for (size_t f = 1; f < out.size() / 2; ++f) {
        if (f == spikeOut / 2 || f == spikeOut / 2 + 1) continue;  // into the spike and out
        // The sine alone moves by at most about 0.03 per frame, which leaves room for a smooth
        // glide but not for a jump in gain.
        ASSERT_LT(std::abs(out[2 * f] - out[2 * f - 2]), 0.1f) << f;
    }
    EXPECT_GT(limiter.Gain(), 0.99f) << "recovered within 0.5 s";
}

TEST(OutputLimiter, HowTheStreamIsCutIntoBuffersChangesNothing) {
    std::vector<float> in = Sine(180, 3, 0.2);
    std::vector<float> whole = in;
    OutputLimiter once(2, kRate);
    once.Process(whole.data(), whole.size() / 2);

    std::vector<float> pieces = in;
    OutputLimiter inPieces(2, kRate);
    const size_t sizes[] = {1, 7, 64, 1024, 333};
    size_t at = 0;
    for (size_t i = 0; at < pieces.size() / 2; ++i) {
        // Trims the last piece to what is left, so the pieces cover the input exactly once.
        size_t frames = std::min(sizes[i % 5], pieces.size() / 2 - at);
        inPieces.Process(pieces.data() + 2 * at, frames);
        at += frames;
    }
    // Holds bit for bit only if the gain depends on the frames seen so far and not on where a
    // buffer ends.
    EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace holdout
