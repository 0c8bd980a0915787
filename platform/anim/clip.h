#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace holdout {

enum class PoseChannel { Position, Rotation, Scale };

// The keys of one channel of one part, sorted by time. Position and scale keys use `vectors`,
// rotation keys `rotations`.
struct ClipTrack {
    std::string path;  // of the part, relative to the animated object; "." is the object itself
    PoseChannel channel = PoseChannel::Position;
    std::vector<float> times;  // seconds from the clip's start
    std::vector<Vec3> vectors;
    std::vector<Quat> rotations;

    // Linear between keys (rotations by slerp); the first or last key outside them.
    Vec3 SampleVector(float time) const;
    Quat SampleRotation(float time) const;

    // Works out once what every sample of the rotation keys would: each key on the same side
    // as the one before it (q and -q turn alike) and the angle of each span. The library does
    // this for every clip it holds.
    void Prepare();

private:
    struct RotationSpan {
        float angle = 0;  // radians, between the span's two rotation keys
        float cosAngle = 1;
        float inverseSin = 0;
    };
    std::vector<RotationSpan> rotationSpans_;  // per pair of neighbouring rotation keys
};

// A named message raised when playback passes `time`.
struct ClipEvent {
    std::string name;
    float time = 0;  // seconds, in [0, length]
};

// Keyframed local poses of an object's parts.
struct Clip {
    std::string name;
    float length = 1;  // seconds, above 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

}  // namespace holdout
