#pragma once

#include <string>

#include "platform/render/gpu_meshes.h"
#include "platform/render/views.h"

namespace holdout {

class Log;
struct SceneLook;

// The sky behind the scene: a dome round the eye with a gradient from the horizon up, the
// sun's disc and glow, and drifting clouds. Drawn after the opaque scene, only where nothing
// else was. Needs a current context for its whole life.
class SkyPass {
public:
    // The clouds come from folder's generated texture; without it the sky has none, reported to
    // log.
    SkyPass(Log& log, const std::string& textureFolder);
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Ready() const { return plainProgram_ != 0; }
    const std::string& Error() const { return error_; }

    // Where the depth buffer is still clear; seconds moves the clouds along. Without detail,
    // the gradient and the sun's glow alone: no clouds, no disc.
    void Draw(const SceneLook& look, const EyeView& view, double seconds, bool detail);

private:
    unsigned int program_ = 0, plainProgram_ = 0;
    std::string error_;
    unsigned int clouds_ = 0;
    GpuMesh dome_;
};

}  // namespace holdout
