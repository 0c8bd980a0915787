#include "platform/anim/clip.h"

#include <algorithm>

namespace holdout {
namespace {

// The key pair around time and how far time lies between them: {i, i, 0} at either end.
struct KeySpan {
    size_t from = 0, to = 0;
    float t = 0;
};

KeySpan FindSpan(const std::vector<float>& times, float time) {
    auto after = std::upper_bound(times.begin(), times.end(), time);
    if (after == times.begin()) return {};
    size_t to = static_cast<size_t>(after - times.begin());
    if (to == times.size()) return {to - 1, to - 1, 0};
    size_t from = to - 1;
    float span = times[to] - times[from];
    return {from, to, span > 0 ? (time - times[from]) / span : 0};
}

}  // namespace

Vec3 ClipTrack::SampleVector(float time) const {
    if (vectors.empty()) return {};
    KeySpan s = FindSpan(times, time);
    return Lerp(vectors[s.from], vectors[s.to], s.t);
}

Quat ClipTrack::SampleRotation(float time) const {
    if (rotations.empty()) return {};
    KeySpan s = FindSpan(times, time);
    return Slerp(rotations[s.from], rotations[s.to], s.t);
}

}  // namespace holdout
