#include "platform/render/shadow_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl_program.h"

namespace holdout {

namespace {

// Depth pushed back along the light by each caster's slope, against shadow acne on its own
// lit faces; small, so that shadows still meet their feet.
constexpr float kSlopeOffset = 1.5f;
constexpr float kConstantOffset = 2.0f;
// Frames a caster must hold its pose to be drawn into the still map: a pause in a walk does
// not redraw it, a body that has fallen joins it within the second.
constexpr int kStillFrames = 30;
// Frames a caster may stay out of the sun's box before it is forgotten.
constexpr uint64_t kForgetFrames = 300;

uint64_t Key(SlotId id) { return static_cast<uint64_t>(id.generation) << 32 | id.index; }

// The object's values come as instance attributes (see DrawInstance).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 2) in float stretch;
layout(location = 3) in mat4 model;
layout(location = 12) in vec4 stretchLayerRepeatsUnlit;
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * model * vec4(position + vec3(0.0, stretch * stretchLayerRepeatsUnlit.x, 0.0), 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
void main() {}
)";

}  // namespace

ShadowPass::ShadowPass() {
    program_ = BuildGlProgram(kVertexShader, kFragmentShader, error_);
    viewProjectionLocation_ = glGetUniformLocation(program_, "viewProjection");
    for (DepthMap* map : {&frame_, &still_}) {
        glGenFramebuffers(1, &map->framebuffer);
        glGenTextures(1, &map->depth);
    }
}

ShadowPass::~ShadowPass() {
    for (DepthMap* map : {&frame_, &still_}) {
        glDeleteTextures(1, &map->depth);
        glDeleteFramebuffers(1, &map->framebuffer);
    }
    glDeleteProgram(program_);
}

void ShadowPass::Resize(int pixels) {
    if (pixels == pixels_) return;
    pixels_ = pixels;
    drawnStill_.clear();
    drawnStillView_ = glm::mat4(0);
    for (DepthMap* map : {&frame_, &still_}) {
        glBindTexture(GL_TEXTURE_2D, map->depth);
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
        glBindFramebuffer(GL_FRAMEBUFFER, map->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map->depth, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool ShadowPass::Still(const DrawItem& item) {
    Caster& caster = casters_[Key(item.renderer)];
    const bool same = caster.seen + 1 == frameCount_ && caster.model == item.model && caster.stretch == item.stretch;
    caster.stillFrames = same ? caster.stillFrames + 1 : 0;
    caster.model = item.model;
    caster.stretch = item.stretch;
    caster.seen = frameCount_;
    return caster.stillFrames >= kStillFrames;
}

void ShadowPass::Cast(const DrawList& list, const SunView& sun, InstanceBatches& batches, bool still) {
    batches.Gather(list.scene, true, [&](const DrawItem& item) {
        return item.castsShadow && BoxInVolume(sun.viewProjection, item.low, item.high) &&
               (casters_[Key(item.renderer)].stillFrames >= kStillFrames) == still;
    });
    batches.Draw();
}

unsigned int ShadowPass::Map() const { return frame_.depth; }

void ShadowPass::CopyStillMap() {
    // A plain copy of the texels where the driver has one; a blit otherwise.
    if (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")) {
        glCopyImageSubData(still_.depth, GL_TEXTURE_2D, 0, 0, 0, 0, frame_.depth, GL_TEXTURE_2D, 0, 0, 0, 0, pixels_,
                           pixels_, 1);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.framebuffer);
    glBlitFramebuffer(0, 0, pixels_, pixels_, 0, 0, pixels_, pixels_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void ShadowPass::Draw(const DrawList& list, const SunView& sun, InstanceBatches& batches) {
    Resize(sun.mapPixels);
    ++frameCount_;
    stillCasters_.clear();
    for (const DrawItem& item : list.scene) {
        if (!item.castsShadow || !BoxInVolume(sun.viewProjection, item.low, item.high)) continue;
        if (Still(item)) stillCasters_.push_back({Key(item.renderer), item.model, item.stretch});
    }
    // Drawn nearest first, so the same casters come in another order as the eye moves.
    std::sort(stillCasters_.begin(), stillCasters_.end(),
              [](const StillCaster& a, const StillCaster& b) { return a.renderer < b.renderer; });
    if (frameCount_ % kForgetFrames == 0) {
        std::erase_if(casters_, [&](const auto& entry) { return entry.second.seen + kForgetFrames < frameCount_; });
    }

    glViewport(0, 0, pixels_, pixels_);
    glDepthRange(0, 1);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeOffset, kConstantOffset);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjectionLocation_, 1, GL_FALSE, glm::value_ptr(sun.viewProjection));
    if (stillCasters_ != drawnStill_ || sun.viewProjection != drawnStillView_) {
        glBindFramebuffer(GL_FRAMEBUFFER, still_.framebuffer);
        glClear(GL_DEPTH_BUFFER_BIT);
        Cast(list, sun, batches, true);
        drawnStill_ = stillCasters_;
        drawnStillView_ = sun.viewProjection;
    }
    CopyStillMap();
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.framebuffer);
    Cast(list, sun, batches, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace holdout
