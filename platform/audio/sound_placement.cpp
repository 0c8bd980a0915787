#include "platform/audio/sound_placement.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

constexpr float kPi = 3.14159265358979f;
// The fade to silence starts at this share of kSilentDistance.
constexpr float kFadeStart = 0.6f;
// Hard left or right would leave one ear empty; this keeps a trace of every sound in both.
constexpr float kPanWidth = 0.8f;
// Within this distance the direction blurs toward the centre, so a sound passing through the
// listener does not jump from one side to the other.
constexpr float kBlurDistance = 1;
// Level of a sound straight behind, against one in front at the same distance.
constexpr float kBehindLevel = 0.75f;

}  // namespace

Placement PlaceSound(const Listener& listener, Vec3 source) {
    Placement placement;
    Vec3 offset = source - listener.position;
    placement.distance = Length(offset);
    Vec3 direction = Normalized(offset);
    float fade = std::clamp((kSilentDistance - placement.distance) / ((1 - kFadeStart) * kSilentDistance), 0.0f, 1.0f);
    float behind = std::max(0.0f, -Dot(direction, listener.forward));
    placement.attenuation = std::min(1.0f, kFullLevelDistance / std::max(placement.distance, kFullLevelDistance)) *
                            fade * (1 - (1 - kBehindLevel) * behind);
    float blur = std::min(1.0f, placement.distance / kBlurDistance);
    placement.pan = std::clamp(Dot(direction, listener.right), -1.0f, 1.0f) * kPanWidth * blur;
    return placement;
}

ChannelGains PanGains(float pan) {
    // Equal power across the field, then raised so that the louder side keeps its level.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
    float left = std::cos(angle);
    float right = std::sin(angle);
    float louder = std::max(left, right);
    return {left / louder, right / louder};
}

}  // namespace holdout
