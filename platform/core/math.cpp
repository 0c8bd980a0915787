/*
 * Builds, converts and blends rotations held as quaternions, and turns vectors between directions.
 * Angles are degrees at the interface and radians inside. Vector Slerp turns through AngleAxis,
 * Euler multiplies three such turns, and EulerAngles takes them apart again, so the order of axes
 * must match in both.
 */
#include "platform/core/math.h"

#include <algorithm>

namespace holdout {

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float lengthA = Length(a), lengthB = Length(b);
    // Length is blended apart from direction: from (2, 0, 0) to (0, 4, 0) at 0.5 the length is 3
    // and the turn 45 degrees, giving about (2.12, 2.12, 0).
    float length = lengthA + (lengthB - lengthA) * t;
    // A vector near zero has no direction, so the other one's is used and only the length changes.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return Normalized(lengthA < 1e-6f ? b : a) * length;
    Vec3 from = a / lengthA, to = b / lengthB;
    float cosTheta = std::clamp(Dot(from, to), -1.0f, 1.0f);
    float theta = std::acos(cosTheta);
    // Nearly parallel vectors have too short a cross product to give a reliable axis, so a
    // straight blend is used.
    if (theta < 1e-4f) return Normalized(Lerp(from, to, t)) * length;
    // Opposite ends: any axis at right angles to the start will do.
    Vec3 axis = Cross(from, to);
    // Up would give no axis for a vertical start, so Right takes over once |y| reaches 0.9.
    if (Length(axis) < 1e-6f) axis = Cross(from, std::abs(from.y) < 0.9f ? Vec3::Up() : Vec3::Right());
    return Quat::AngleAxis(theta * t * kRadiansToDegrees, axis) * from * length;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = Normalized(axis);
    // A quaternion holds half the angle: 180 degrees about Up gives y = 1 and w = 0.
    float half = degrees * kDegreesToRadians * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // The rightmost turn acts first: z, then x, then y.
    return AngleAxis(yDegrees, Vec3::Up()) * AngleAxis(xDegrees, Vec3::Right()) * AngleAxis(zDegrees, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = Normalized(forward);
    if (Length(f) == 0) return Identity();
    Vec3 r = Normalized(Cross(up, f));
    // An up that runs along forward gives no right axis, as when looking straight up, so world
    // forward takes its place.
    if (Length(r) == 0) r = Normalized(Cross(Vec3::Forward(), f));
    Vec3 u = Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float trace = r.x + u.y + f.z;
    Quat q;
    // Each branch divides by four times a component known to be large, which keeps s away from
    // zero. A half turn about Up has trace -1 and u.y = 1, so the third branch gives s = 4 and y =
    // 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return Normalized(q);
}

// Brings an angle into 0 up to but not including 360: -90 becomes 270. A tiny negative angle can
// round to 360 after the addition, hence the last test.
static float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of R = Ry * Rx * Rz.
    float sinX = 2 * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay, az;
    // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis and
    // cannot be told apart. The other branch gives the whole turn to y and sets z to 0.
    if (std::abs(sinX) < 0.9999f) {
        ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        az = 0;
    }
    return {WrapDegrees(ax * kRadiansToDegrees), WrapDegrees(ay * kRadiansToDegrees),
            WrapDegrees(az * kRadiansToDegrees)};
}

Quat Normalized(Quat q) {
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Too short to divide by, so it counts as no rotation.
    if (length < 1e-9f) return Quat::Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quat Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b takes the shorter way round.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Here sin(theta) is close to zero and dividing by it loses precision. The rotations are under
    // 4 degrees apart, so a normalized straight blend is close enough.
    if (cosTheta > 0.9995f) {
        return Normalized(
            Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(cosTheta);
    float inverseSin = 1 / std::sqrt(1 - cosTheta * cosTheta);  // 1 / sin(theta), theta in (0, pi/2]
    float sa = std::sin((1 - t) * theta) * inverseSin;
    float sb = std::sin(t * theta) * inverseSin;
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Angle(Quat a, Quat b) {
    // atan2 of the relative rotation stays precise near zero, where acos does not.
    Quat r = a.Inverse() * b;
    float vectorLength = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value picks the shorter turn, so the result lies between 0 and 180: r.w = 0
    // gives 180.
    return 2.0f * std::atan2(vectorLength, std::abs(r.w)) * kRadiansToDegrees;
}

}  // namespace holdout
