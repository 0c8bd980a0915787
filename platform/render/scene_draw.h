#pragma once

#include <memory>

#include "platform/core/math.h"

namespace holdout {

class Log;
class World;

// The light and air of the 3D view.
struct SceneLook {
    Color skyColor{0.55f, 0.70f, 0.86f, 1};  // the clear colour, and what fog fades to
    Color emptyColor{0, 0, 0, 1};            // the clear colour when no camera looks
    Vec3 sunDirection{0.35f, -1.0f, 0.55f};  // the way the light travels; any length > 0
    Color sunColor{0.78f, 0.74f, 0.66f, 1};
    Color skyAmbient{0.50f, 0.54f, 0.60f, 1};     // light on faces that look up
    Color groundAmbient{0.30f, 0.28f, 0.26f, 1};  // light on faces that look down
    float fogStart = 30;                          // units from the camera where fog begins, >= 0
    float fogEnd = 160;  // units where only fog is left, > fogStart; the camera's far plane caps it
};

// Draws the world's renderers (lit, coloured primitives and terrains) from its main camera.
// Needs a current OpenGL 3.3 core context for its whole life.
class SceneDraw {
public:
    // A shader the driver refuses is reported to log; the view then shows only its clear colour.
    explicit SceneDraw(Log& log);
    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;

    SceneLook look;

    // Into the current framebuffer of width x height pixels, cleared first. Without a camera
    // it only clears, to look.emptyColor.
    void Draw(World& world, int width, int height);
    // Terrain meshes are built on first sight; they go with their scene.
    void ForgetTerrains();

private:
    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
};

}  // namespace holdout
