#include <gtest/gtest.h>

#include "platform/anim/clip_library.h"

namespace holdout::test {
namespace {

// The library works out each rotation span once; what it samples must be the slerp of the
// keys as written, whichever of q and -q a key was given as.
TEST(ClipSampling, APreparedTrackSamplesTheSlerpOfItsKeys) {
    ClipTrack track;
    track.channel = PoseChannel::Rotation;
    track.times = {0, 0.5f, 1, 1.5f};
    const Quat keys[] = {Quat::Euler(0, 0, 0), Quat::Euler(-120, 10, 0), Quat::Euler(-40, 0, 5),
                         Quat::Euler(-40.5f, 0, 5)};
    track.rotations = {keys[0], keys[1], keys[2], keys[3]};
    track.rotations[2] = {-keys[2].x, -keys[2].y, -keys[2].z, -keys[2].w};
    ClipLibrary library;
    library.Add(Clip{"Swing", 1.5f, false, {track}, {}});
    const ClipTrack& prepared = library.FindClip("Swing")->tracks.front();
    for (float time = -0.1f; time <= 1.6f; time += 0.05f) {
        int span = std::clamp(static_cast<int>(time / 0.5f), 0, 2);
        float t = std::clamp((time - 0.5f * span) / 0.5f, 0.0f, 1.0f);
        Quat expected = Slerp(keys[span], keys[span + 1], t);
        EXPECT_LT(Angle(prepared.SampleRotation(time), expected), 0.01f) << time;
        EXPECT_LT(Angle(track.SampleRotation(time), expected), 0.01f) << time << " unprepared";
    }
}

}  // namespace
}  // namespace holdout::test
