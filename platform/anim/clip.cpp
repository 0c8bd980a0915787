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

// Tracks this short are scanned from the start: cheaper than a binary search, and most are.
constexpr size_t kScannedKeys = 16;

KeySpan FindSpan(const std::vector<float>& times, float time) {
    auto after = times.begin();
    if (times.size() <= kScannedKeys) {
        while (after != times.end() && *after <= time) ++after;
    } else {
        after = std::upper_bound(times.begin(), times.end(), time);
    }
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
    if (rotationSpans_.size() + 1 != rotations.size() || s.from == s.to) {
        return Slerp(rotations[s.from], rotations[s.to], s.t);
    }
    const Quat& a = rotations[s.from];
    const Quat& b = rotations[s.to];
    const RotationSpan& span = rotationSpans_[s.from];
    auto mix = [&](float wa, float wb) {
        return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    };
    if (span.angle <= kLinearBelowRadians) return Normalized(mix(1 - s.t, s.t));
    // sin((1 - t) angle) = sin(angle) cos(t angle) - cos(angle) sin(t angle): one angle to take.
    const float sinPart = std::sin(s.t * span.angle), cosPart = std::cos(s.t * span.angle);
    return mix(cosPart - span.cosAngle * sinPart * span.inverseSin, sinPart * span.inverseSin);
}

void ClipTrack::Prepare() {
    rotationSpans_.clear();
    for (size_t i = 1; i < rotations.size(); ++i) {
        Quat& b = rotations[i];
        const Quat& a = rotations[i - 1];
        float cosAngle = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        if (cosAngle < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            cosAngle = -cosAngle;
        }
        cosAngle = std::min(cosAngle, 1.0f);
        float angle = std::acos(cosAngle);
        rotationSpans_.push_back({angle, cosAngle, angle > 0 ? 1 / std::sin(angle) : 0});
    }
}

}  // namespace holdout
