#pragma once

#include "platform/physics/bounds.h"

namespace holdout {

class Camera;
class Renderer;

// Whether any part of bounds may lie inside the camera's view volume. Conservative: a box
// near a corner of the volume may count as seen.
bool InView(const Camera& camera, const Bounds& bounds);

// Whether an enabled renderer's world bounds lie, at least in part, in the view of any active
// camera. The same with or without a window.
bool IsVisible(const Renderer& renderer);

}  // namespace holdout
