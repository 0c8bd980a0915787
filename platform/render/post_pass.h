#pragma once

#include <string>

#include "platform/render/screen_triangle.h"

namespace holdout {

class SceneTarget;

// The 3D view onto the window: scaled up from its render scale, blending neighbouring pixels
// with smoothScaling or repeating each one without, and with smoothEdges, its edges smoothed
// by a fast approximate anti-aliasing filter (FXAA), which costs a fraction of what
// multisampling does on a software rasteriser; that filter always blends. Needs a current
// context for its whole life. Leaves the window's framebuffer bound.
class PostPass {
public:
    PostPass();  // Ready() tells whether the driver took its shader
    ~PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;

    bool Ready() const { return program_ != 0; }
    const std::string& Error() const { return error_; }

    // Into the window's framebuffer of width x height pixels, over all of it.
    void Draw(const SceneTarget& scene, int width, int height, bool smoothEdges, bool smoothScaling);

private:
    unsigned int program_ = 0;
    std::string error_;
    ScreenTriangle triangle_;
};

}  // namespace holdout
