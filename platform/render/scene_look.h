#pragma once

#include "platform/core/math.h"

namespace holdout {

// The light and air of the 3D view. Sky and fog colours are as they show on screen; the
// lights are linear amounts, 1 being what shows a white surface at full brightness before the
// tone map rolls it off.
struct SceneLook {
    Color skyColor{0.66f, 0.78f, 0.90f, 1};     // the sky at the horizon, and what fog fades to
    Color zenithColor{0.30f, 0.50f, 0.80f, 1};  // the sky straight up
    Color emptyColor{0, 0, 0, 1};               // the screen when no camera looks
    Vec3 sunDirection{0.75f, -0.5f, 0.3f};      // the way the light travels; any length > 0
    Color sunColor{1.95f, 1.82f, 1.6f, 1};
    Color skyAmbient{0.40f, 0.45f, 0.56f, 1};     // light on faces that look up
    Color groundAmbient{0.24f, 0.22f, 0.18f, 1};  // light on faces that look down
    float cloudCover = 0.55f;                     // of the sky, 0 (clear) to 1
    float fogStart = 30;                          // units from the camera where fog begins, >= 0
    float fogEnd = 220;      // units where only fog is left, > fogStart; the camera's far plane caps it
    float shadowUnits = 96;  // side of the square of ground round the camera that sun shadows cover
};

}  // namespace holdout
