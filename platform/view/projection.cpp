/*
 * Projects a world point into a camera's view by moving it into camera space and dividing by its
 * depth.
 */
#include "platform/view/projection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/view/camera.h"

namespace holdout {

std::optional<ViewPoint> WorldToView(const Camera& camera, Vec3 point) {
    const Object& eye = camera.GetObject();
    const Vec3 local = eye.Rotation().Inverse() * (point - eye.Position());
    if (local.z < camera.nearClipPlane) return std::nullopt;
    const float tanY = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * kDegreesToRadians);
    const float tanX = tanY * camera.aspect;
    // With tanY 0.5, a point 10 ahead and 5 up gives y = 0.5 - 0.5 = 0, the top edge.
    return ViewPoint{0.5f + 0.5f * local.x / (local.z * tanX), 0.5f - 0.5f * local.y / (local.z * tanY), local.z};
}

}  // namespace holdout
