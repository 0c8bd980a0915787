#pragma once

#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/views.h"

namespace holdout {

// The sun's shadow map: the depth, seen from the sun, of everything that casts a shadow.
// Needs a current context for its whole life.
class ShadowPass {
public:
    ShadowPass();  // Ready() tells whether the driver took its shader
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    bool Ready() const { return program_ != 0; }
    const std::string& Error() const { return error_; }

    // Draws the list's casters inside sun's box into the map, made sun.mapPixels square.
    // Leaves the framebuffer unbound and the viewport the map's.
    void Draw(const DrawList& list, const SunView& sun);
    unsigned int Map() const { return depth_; }  // a depth texture that compares (sampler2DShadow)

private:
    void Resize(int pixels);

    unsigned int program_ = 0;
    std::string error_;
    int modelLocation_ = -1, stretchLocation_ = -1, viewProjectionLocation_ = -1;
    unsigned int framebuffer_ = 0, depth_ = 0;
    int pixels_ = 0;
};

}  // namespace holdout
