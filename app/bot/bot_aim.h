#pragma once

#include "platform/core/math.h"

namespace holdout {

// The bot's view as the player's controller keeps it: the eye, the body's heading and the
// camera's pitch, and how far a unit of look axis turns.
struct BotView {
    Vec3 eye;                // the camera's position
    Vec3 forward;            // the body's heading, horizontal, unit length
    Vec3 right;              // the body's right, horizontal, unit length
    float pitchDown = 0;     // the camera's pitch, degrees, positive looks down
    float rotateSpeed = 12;  // degrees per second per unit of look axis
};

// Where a point lies from the view: degrees to turn, right positive, and to pitch, down
// positive (held to the controller's pitch range).
struct AimError {
    float yaw = 0;
    float pitch = 0;
};
AimError AimErrorTo(const BotView& view, Vec3 point);

// The look axes that close an aim error as a person's hand would: in proportion to the
// error, never faster than a human turns.
struct LookAxes {
    float mouseX = 0;
    float mouseY = 0;
};
LookAxes TurnToward(const BotView& view, AimError error);

// How far above an enemy's feet the bot aims: at the head, higher as the range grows, so
// that a shot's spread still strikes above the headshot line, but never above the top of a
// body bodyHeight tall: a low enemy's head is where its body ends.
float HeadAimHeight(float distance, float bodyHeight);

// The walk and strafe axes that walk the body along a horizontal world direction (none for a
// zero one), at full speed. Strafing counts half in the controller's walk, so it is doubled.
struct WalkAxes {
    float horizontal = 0;
    float vertical = 0;
};
WalkAxes WalkAlong(const BotView& view, Vec3 direction);

}  // namespace holdout
