#include "platform/render/scene_draw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/core/data_folder.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/colour_values.h"
#include "platform/render/draw_list.h"
#include "platform/render/gpu_meshes.h"
#include "platform/render/graphics_levels.h"
#include "platform/render/held_pass.h"
#include "platform/render/instance_batches.h"
#include "platform/render/lit_program.h"
#include "platform/render/material_textures.h"
#include "platform/render/opaque_pass.h"
#include "platform/render/particle_pass.h"
#include "platform/render/post_pass.h"
#include "platform/render/scene_target.h"
#include "platform/render/shadow_pass.h"
#include "platform/render/sky_pass.h"
#include "platform/render/views.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

ShadowTaps TapsOf(const LevelSettings& level) {
    if (level.shadowMapPixels <= 0) return ShadowTaps::None;
    return level.softShadows ? ShadowTaps::Four : ShadowTaps::One;
}

}  // namespace

struct SceneDraw::Passes {
    Log& log;
    GpuMeshes meshes;
    MaterialTextures materials;
    // By ShadowTaps, point lights and light per vertex, made when first needed.
    std::unique_ptr<LitProgram> lit[3][2][2];
    ShadowPass shadows;
    SkyPass sky;
    ParticlePass particles;
    PostPass post;
    SceneTarget target;
    DrawList draws;  // kept, so its lists keep their room from frame to frame
    InstanceBatches batches;
    bool ready = false;

    Passes(Log& l, const std::string& textures) : log(l), materials(l, textures), sky(l, textures), particles(l) {
        ready = true;
        for (const std::string* error : {&shadows.Error(), &sky.Error(), &post.Error()}) {
            if (error->empty()) continue;
            log.Error("renderer: " + *error + "; the 3D view stays empty");
            ready = false;
        }
    }

    // Null when the driver refused it, which is reported once.
    LitProgram* Lit(ShadowTaps taps, bool pointLights, bool vertexLight) {
        std::unique_ptr<LitProgram>& program = lit[static_cast<size_t>(taps)][pointLights ? 1 : 0][vertexLight ? 1 : 0];
        if (!program) {
            program = std::make_unique<LitProgram>(taps, pointLights, vertexLight);
            if (!program->Ready()) log.Error("renderer: " + program->Error() + "; the 3D view stays empty");
        }
        return program->Ready() ? program.get() : nullptr;
    }
};

SceneDraw::SceneDraw(Log& log) : passes_(std::make_unique<Passes>(log, DataFolder() + "/textures")) {}

SceneDraw::~SceneDraw() = default;

void SceneDraw::ForgetTerrains() { passes_->meshes.ForgetTerrains(); }

void SceneDraw::Draw(World& world, int width, int height, const LevelSettings& level) {
    Passes& p = *passes_;
    const Camera* camera = MainCamera(world);
    LitProgram* lit = nullptr;
    if (camera && p.ready && width > 0 && height > 0) {
        CollectDraws(world, ToGlm(camera->GetObject().Position()), p.meshes, p.materials, p.draws);
        lit = p.Lit(TapsOf(level), !p.draws.lights.empty(), !level.pixelLighting);
    }
    if (!lit) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, std::max(width, 0), std::max(height, 0));
        glClearColor(look.emptyColor.r, look.emptyColor.g, look.emptyColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const EyeView view = SceneView(*camera, aspect);

    // The sun's shadow map.
    glm::vec3 sunDirection = ToGlm(look.sunDirection);
    sunDirection = glm::length(sunDirection) > 0 ? glm::normalize(sunDirection) : glm::vec3(0, -1, 0);
    PassLight light{sunDirection, nullptr, 0};
    SunView sun;
    if (TapsOf(level) != ShadowTaps::None) {
        sun = SunViewOver(view.position, sunDirection, look.shadowUnits, level.shadowMapPixels);
        p.shadows.Draw(p.draws, sun, p.batches);
        light.shadow = &sun;
        light.shadowMap = p.shadows.Map();
    }

    // The held weapon, the opaque scene, then the sky where nothing stands, at the render scale.
    auto scaled = [&](int pixels) {
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * level.renderScale)));
    };
    p.target.Bind(scaled(width), scaled(height));
    glDepthMask(GL_TRUE);
    glClearColor(look.skyColor.r, look.skyColor.g, look.skyColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawHeldPass(*lit, p.batches, look, HeldView(*camera, aspect), camera->GetObject(), light, p.draws,
                 p.materials.Texture());
    // Each part handed to a software rasteriser as soon as it is set up, so that it draws while
    // the next is, instead of starting only when the scaling up waits for all of it.
    glFlush();
    DrawOpaquePass(*lit, p.batches, look, view, light, p.draws, p.materials.Texture());
    glFlush();
    p.sky.Draw(look, view, world.UnscaledTime(), level.skyDetail);
    // Blended effects, tested against the scene's depth, so the weapon hides them; the
    // brightness in alpha that edge smoothing reads stays the scene's.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    p.particles.Draw(world, *camera, view.viewProjection);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Onto the window, scaled up and smoothed.
    p.post.Draw(p.target, width, height, level.smoothEdges, level.smoothScaling);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace holdout
