#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// Spans narrower than this are sampled linearly (then normalised), as Slerp does.
constexpr float kLinearBelowRadians = 0.0316f;  // acos(0.9995)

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
    if (spanAngles_.size() + 1 != rotations.size() || s.from == s.to) return Slerp(rotations[s.from], rotations[s.to], s.t);
    const Quat& a = rotations[s.from];
    const Quat& b = rotations[s.to];
    const float theta = spanAngles_[s.from];
    auto mix = [&](float wa, float wb) {
        return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    };
    if (theta <= kLinearBelowRadians) return Normalized(mix(1 - s.t, s.t));
    const float inverseSin = 1 / std::sin(theta);
    return mix(std::sin((1 - s.t) * theta) * inverseSin, std::sin(s.t * theta) * inverseSin);
}

void ClipTrack::Prepare() {
    spanAngles_.clear();
    for (size_t i = 1; i < rotations.size(); ++i) {
        Quat& b = rotations[i];
        const Quat& a = rotations[i - 1];
        float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        if (cosTheta < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            cosTheta = -cosTheta;
        }
        spanAngles_.push_back(std::acos(std::min(cosTheta, 1.0f)));
    }
}

}  // namespace holdout
