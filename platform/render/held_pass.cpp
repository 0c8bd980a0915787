/*
 * Draws the held items into the front slice of the depth range under a sun direction fixed to the
 * camera, then puts the depth range back and turns culling off.
 */
#include "platform/render/held_pass.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "platform/core/object.h"

namespace holdout {

namespace {

// The way the light on them travels, in the camera's axes: down, forward and to the right.
constexpr Vec3 kShoulderLight{0.45f, -0.75f, 0.5f};

}  // namespace

void DrawHeldPass(LitProgram& program, InstanceBatches& batches, const SceneLook& look, const EyeView& view,
                  const Object& eye, const PassLight& sceneLight, const DrawList& list, unsigned int materialTexture) {
    if (list.held.empty()) return;
    glDepthRange(0, kHeldDepthEnd);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A copy, so the scene's light keeps its own sun direction; the shadow view and map carry
    // over.
    PassLight light = sceneLight;
    Vec3 shoulder = eye.Rotation() * kShoulderLight;
    // kShoulderLight is about 1.007 long, and the shader takes sunDirection as unit length.
    light.sunDirection = glm::normalize(glm::vec3(shoulder.x, shoulder.y, shoulder.z));
    program.Begin(look, view, light, list, materialTexture);
    batches.Gather(list.held, false, [](const DrawItem&) { return true; });
    batches.Draw();
    glDisable(GL_CULL_FACE);
    glDepthRange(0, 1);
}

}  // namespace holdout
