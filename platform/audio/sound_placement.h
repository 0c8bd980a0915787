#pragma once

#include "platform/core/math.h"

namespace holdout {

// Where the sound is heard from: the main camera's place and axes.
struct Listener {
    Vec3 position;
    Vec3 forward = Vec3::Forward();
    Vec3 right = Vec3::Right();
};

// How a sound in the world reaches the listener.
struct Placement {
    float distance = 0;     // units
    float attenuation = 1;  // 0-1: full within kFullLevelDistance, silent beyond kSilentDistance
    float pan = 0;          // -1 hard left, 0 centred, 1 hard right
};

inline constexpr float kFullLevelDistance = 6;  // units
inline constexpr float kSilentDistance = 70;    // units

Placement PlaceSound(const Listener& listener, Vec3 source);

// The two channels' gains for a pan, the louder side at 1, so a centred sound is untouched.
struct ChannelGains {
    float left = 1;
    float right = 1;
};
ChannelGains PanGains(float pan);

}  // namespace holdout
