/*
 * Tests world boxes against a camera's view volume by moving their eight corners into camera
 * space, where the six planes are simple to write. IsVisible runs a renderer's bounds through
 * InView for one camera after another until one sees them. Nothing is cast into the scene, so a
 * renderer behind a wall still counts as visible.
 */
#include "platform/view/visibility.h"

#include <array>
#include <cmath>

#include "platform/core/world.h"
#include "platform/view/camera.h"
#include "platform/view/renderer.h"

namespace holdout {

bool InView(const Camera& camera, const Bounds& bounds) {
    const Object& eye = camera.GetObject();
    Quat toCamera = eye.Rotation().Inverse();
    Vec3 origin = eye.Position();
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        Vec3 world{i & 1 ? bounds.max.x : bounds.min.x, i & 2 ? bounds.max.y : bounds.min.y,
                   i & 4 ? bounds.max.z : bounds.min.z};
        corners[i] = toCamera * (world - origin);
    }
    float tanY = std::tan(camera.fieldOfView * 0.5f * kDegreesToRadians);
    float tanX = tanY * camera.aspect;
    // Each plane as the signed distance of a camera-space point, positive outside.
    auto outside = [](const std::array<Vec3, 8>& points, auto&& distance) {
        for (Vec3 p : points) {
            // A single corner on or inside the plane keeps the box.
            if (distance(p) <= 0) return false;
        }
        return true;
    };
    // Rejects the box only when all its corners lie beyond the same plane, so a large box that
    // surrounds the view still counts. For the right plane with tanX 1, a corner at x 12 and z 10
    // gives 2, which is outside.
    return !(outside(corners, [&](Vec3 p) { return camera.nearClipPlane - p.z; }) ||
             outside(corners, [&](Vec3 p) { return p.z - camera.farClipPlane; }) ||
             outside(corners, [&](Vec3 p) { return p.x - p.z * tanX; }) ||
             outside(corners, [&](Vec3 p) { return -p.x - p.z * tanX; }) ||
             outside(corners, [&](Vec3 p) { return p.y - p.z * tanY; }) ||
             outside(corners, [&](Vec3 p) { return -p.y - p.z * tanY; }));
}

bool IsVisible(const Renderer& renderer) {
    if (!renderer.IsActiveAndEnabled()) return false;
    Bounds bounds = renderer.WorldBounds();
    for (const Camera* camera : renderer.GetWorld().FindAll<Camera>()) {
        if (InView(*camera, bounds)) return true;
    }
    return false;
}

}  // namespace holdout
