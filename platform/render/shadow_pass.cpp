#include "platform/render/shadow_pass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/gpu_meshes.h"

namespace holdout {

namespace {

// Depth pushed back along the light by each caster's slope, against shadow acne on its own
// lit faces; small, so that shadows still meet their feet.
constexpr float kSlopeOffset = 1.5f;
constexpr float kConstantOffset = 2.0f;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in float stretch;
uniform mat4 model;
uniform mat4 viewProjection;
uniform float capsuleStretch;
void main() {
    gl_Position = viewProjection * model * vec4(position + vec3(0.0, stretch * capsuleStretch, 0.0), 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowPass::ShadowPass() {
    program_ = BuildGlProgram(kVertexShader, kFragmentShader, error_);
    modelLocation_ = glGetUniformLocation(program_, "model");
    stretchLocation_ = glGetUniformLocation(program_, "capsuleStretch");
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &depth_);
}

ShadowPass::~ShadowPass() {
    glDeleteTextures(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteProgram(program_);
}

void ShadowPass::Resize(int pixels) {
    if (pixels == pixels_) return;
    pixels_ = pixels;
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, pixels, pixels, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map nothing is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farthest[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void ShadowPass::Draw(const DrawList& list, const SunView& sun) {
    Resize(sun.mapPixels);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, pixels_, pixels_);
    glDepthRange(0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeOffset, kConstantOffset);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(sun.viewProjection));
    for (const DrawItem& item : list.scene) {
        if (!item.castsShadow || !BoxInVolume(sun.viewProjection, item.low, item.high)) continue;
        glUniformMatrix4fv(modelLocation_, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniform1f(stretchLocation_, item.stretch);
        item.shadowMesh->Draw();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace holdout
