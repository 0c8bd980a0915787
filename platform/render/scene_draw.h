#pragma once

#include <memory>

#include "platform/render/scene_look.h"

namespace holdout {

class Log;
class World;
struct LevelSettings;

// The 3D view of the world from its main camera, as a short list of passes: the sun's shadow
// map, the held weapon (first, so that nothing behind it is lit for nothing), the opaque
// scene, the sky, the particles, then the view scaled and smoothed onto the window. Needs a
// current OpenGL 3.3 core context for its whole life.
class SceneDraw {
public:
    // A shader the driver refuses is reported to log; the view then shows only its clear colour.
    explicit SceneDraw(Log& log);
    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;

    SceneLook look;

    // Over all of the window's framebuffer of width x height pixels. Without a camera it only
    // clears, to look.emptyColor.
    void Draw(World& world, int width, int height, const LevelSettings& level);
    // Terrain meshes are built on first sight; they go with their scene.
    void ForgetTerrains();

private:
    struct Passes;
    std::unique_ptr<Passes> passes_;
};

}  // namespace holdout
