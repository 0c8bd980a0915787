#pragma once

#include <optional>

#include "platform/core/math.h"

namespace holdout {

class Camera;

// A point of the world as the camera shows it: x and y are 0-1 of the view, origin at the
// top-left corner, y downwards; depth is in units ahead of the camera.
struct ViewPoint {
    float x = 0, y = 0;
    float depth = 0;
};

// Where point shows in camera's view, by its object's pose, field of view and aspect; none
// when it lies behind the near plane. A point outside the view gives x or y outside 0-1.
std::optional<ViewPoint> WorldToView(const Camera& camera, Vec3 point);

}  // namespace holdout
