/*
 * Brings the finished scene from its own framebuffer to the window by one of two routes. Without
 * edge smoothing it is a plain framebuffer blit, which needs no shader; with it, a triangle over
 * the viewport runs the filter on the scene's colour texture. The filter route leaves its program
 * bound and relies on the shader having been accepted.
 */
#include "platform/render/post_pass.h"

#include <epoxy/gl.h>

#include "platform/render/gl_program.h"
#include "platform/render/scene_target.h"

namespace holdout {

namespace {

// The corner line goes inside main, ahead of the code that uses "screen". A corner at 3 gets uv 2,
// so uv runs from 0 to 1 across the visible part.
const std::string kVertexShader = std::string(R"(#version 330 core
out vec2 uv;
void main() {
)") + ScreenTriangle::kCornerGlsl +
                                  R"(
    uv = screen * 0.5 + 0.5;
    gl_Position = vec4(screen, 0.0, 1.0);
}
)";

// The scene's alpha holds each pixel's brightness. Along an edge (where the four diagonal
// neighbours' brightness differs) the colour is blurred along the edge, not across it; a blur
// that overshoots the neighbourhood's range falls back to the shorter one.
const char* const kFragmentShader = R"(#version 330 core
in vec2 uv;
uniform sampler2D scene;
uniform vec2 texel;
out vec4 fragment;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
void main() {
    float nw = texture(scene, uv + vec2(-0.5, -0.5) * texel).a;
    float ne = texture(scene, uv + vec2(0.5, -0.5) * texel).a;
    float sw = texture(scene, uv + vec2(-0.5, 0.5) * texel).a;
    float se = texture(scene, uv + vec2(0.5, 0.5) * texel).a;
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * texel;
    fragment = vec4(0.5 * (texture(scene, uv - along / 6.0).rgb + texture(scene, uv + along / 6.0).rgb), 1.0);
}
)";

}  // namespace

PostPass::PostPass() { program_ = BuildGlProgram(kVertexShader.c_str(), kFragmentShader, error_); }

PostPass::~PostPass() { glDeleteProgram(program_); }

void PostPass::Draw(const SceneTarget& scene, int width, int height, bool smoothEdges, bool smoothScaling) {
    glDisable(GL_DEPTH_TEST);
    if (!smoothEdges) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The blit does the scaling: with GL_NEAREST, 640 x 360 onto 1280 x 720 turns each pixel
        // into a 2 x 2 block.
        glBlitFramebuffer(0, 0, scene.Width(), scene.Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          smoothScaling ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport still has the scene's size from SceneTarget::Bind, which may be smaller than
    // the window.
    glViewport(0, 0, width, height);
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "scene"), 0);
    // One step in the scene's pixels, not the window's, since the filter compares neighbours in
    // the source: a width of 800 gives 0.00125.
    glUniform2f(glGetUniformLocation(program_, "texel"), 1.0f / static_cast<float>(scene.Width()),
                1.0f / static_cast<float>(scene.Height()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.Colour());
    triangle_.Draw();
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace holdout
