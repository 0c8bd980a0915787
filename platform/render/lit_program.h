#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "platform/render/draw_list.h"
#include "platform/render/views.h"

namespace holdout {

struct SceneLook;

// The light that falls on a pass's surfaces besides the point lights.
struct PassLight {
    glm::vec3 sunDirection{0, -1, 0};  // the way the light travels, unit length
    const SunView* shadow = nullptr;   // the sun's shadow map's view, for a program with shadows
    unsigned int shadowMap = 0;        // depth texture
};

// How a lit program reads the sun's shadow map: not at all, one filtered tap, or four for
// softer edges.
enum class ShadowTaps { None, One, Four };

// The shader of lit surfaces: a material or plain colour under sun (with its shadow map),
// hemisphere ambient light and point lights, in linear terms; then tone mapped, fogged and
// put back in screen terms. Unlit surfaces show their colour as it is. Writes each pixel's
// brightness to alpha, for edge smoothing. Needs a current context for its whole life.
class LitProgram {
public:
    // With pointLights, the list's point lights shine on what it draws; without, none do.
    // With vertexLight, the light and fog are worked out at each vertex and blended across
    // the triangle; the material and the shadow stay per pixel. Ready() tells whether the
    // driver took it.
    LitProgram(ShadowTaps taps, bool pointLights, bool vertexLight);
    ~LitProgram();
    LitProgram(const LitProgram&) = delete;
    LitProgram& operator=(const LitProgram&) = delete;

    bool Ready() const { return program_ != 0; }
    const std::string& Error() const { return error_; }

    // The program in use, with the look, the lights, the view and the materials' texture, for
    // the batches drawn next (see InstanceBatches).
    void Begin(const SceneLook& look, const EyeView& view, const PassLight& light, const DrawList& list,
               unsigned int materialTexture);

private:
    ShadowTaps taps_;
    unsigned int program_ = 0;
    std::string error_;
};

}  // namespace holdout
