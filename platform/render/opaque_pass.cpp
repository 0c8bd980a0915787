/*
 * Sets the depth and culling state, starts the program for this view, then gathers the items whose
 * boxes meet the view volume and draws them.
 */
#include "platform/render/opaque_pass.h"

#include <epoxy/gl.h>

#include "platform/render/scene_look.h"

namespace holdout {

void DrawOpaquePass(LitProgram& program, InstanceBatches& batches, const SceneLook& look, const EyeView& view,
                    const PassLight& light, const DrawList& list, unsigned int materialTexture) {
    glDepthRange(kHeldDepthEnd, 1);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    program.Begin(look, view, light, list, materialTexture);
    batches.Gather(list.scene, false,
                   [&](const DrawItem& item) { return BoxInVolume(view.viewProjection, item.low, item.high); });
    batches.Draw();
    // Only culling is put back; the depth range, test and mask stay as set above.
    glDisable(GL_CULL_FACE);
}

}  // namespace holdout
