#include "app/bot/bot_aim.h"

#include <algorithm>
#include <cmath>

#include "game/player/fps_controller1.h"

namespace holdout {

namespace {

// A person's hand: a quick flick closes an error in about a sixth of a second, and no flick
// turns faster than these.
constexpr float kTurnGain = 6;               // per second
constexpr float kMaxYawRate = 220;           // degrees per second
constexpr float kMaxPitchRate = 120;         // degrees per second
constexpr float kSlowestRotateSpeed = 0.1f;  // a stored look speed of 0 would not turn at all

// Head of every enemy kind: from about 1.8 to 2.15 above its feet.
constexpr float kNearHeadHeight = 1.85f;
constexpr float kHeadRisePerUnit = 0.01f;
constexpr float kHighestHeadHeight = 2.05f;
constexpr float kBelowTop = 0.05f;  // units under a body's top: still inside its head

}  // namespace

AimError AimErrorTo(const BotView& view, Vec3 point) {
    const Vec3 to = point - view.eye;
    const float ahead = Dot(to, view.forward), aside = Dot(to, view.right);
    const float level = std::sqrt(ahead * ahead + aside * aside);
    const float pitch = std::clamp(-std::atan2(to.y, level) * kRadiansToDegrees, -FPSController1::kPitchLimit,
                                   FPSController1::kPitchLimit);
    return {std::atan2(aside, ahead) * kRadiansToDegrees, pitch - view.pitchDown};
}

LookAxes TurnToward(const BotView& view, AimError error) {
    const float rotateSpeed = std::max(view.rotateSpeed, kSlowestRotateSpeed);
    const float yawRate = std::clamp(error.yaw * kTurnGain, -kMaxYawRate, kMaxYawRate);
    const float pitchRate = std::clamp(error.pitch * kTurnGain, -kMaxPitchRate, kMaxPitchRate);
    // "Mouse Y" up lowers the pitch.
    return {yawRate / rotateSpeed, -pitchRate / rotateSpeed};
}

float HeadAimHeight(float distance, float bodyHeight) {
    float rising = std::min(kNearHeadHeight + kHeadRisePerUnit * std::max(distance, 0.0f), kHighestHeadHeight);
    return std::min(rising, bodyHeight - kBelowTop);
}

WalkAxes WalkAlong(const BotView& view, Vec3 direction) {
    const float ahead = Dot(direction, view.forward);
    const float aside = Dot(direction, view.right) / FPSController1::kStrafeWeight;
    const float largest = std::max(std::abs(ahead), std::abs(aside));
    if (largest < 1e-4f) return {};
    return {aside / largest, ahead / largest};
}

}  // namespace holdout
