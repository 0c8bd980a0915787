#pragma once

#include "platform/render/instance_batches.h"
#include "platform/render/lit_program.h"

namespace holdout {

// The scene's lit surfaces from the camera, nearest first, leaving out what lies outside the
// view, in the scene's part of the depth range.
void DrawOpaquePass(LitProgram& program, InstanceBatches& batches, const SceneLook& look, const EyeView& view,
                    const PassLight& light, const DrawList& list, unsigned int materialTexture);

}  // namespace holdout
