#pragma once

#include "platform/render/instance_batches.h"
#include "platform/render/lit_program.h"

namespace holdout {

class Object;

// What the camera holds (the weapon), in the nearest part of the depth range, so that drawn
// first it hides the scene behind it before that is lit. It is lit from over the viewer's
// shoulder whichever way the view turns, so it is never seen against the light; the sun's
// shadows still darken it where it is.
void DrawHeldPass(LitProgram& program, InstanceBatches& batches, const SceneLook& look, const EyeView& view,
                  const Object& eye, const PassLight& sceneLight, const DrawList& list, unsigned int materialTexture);

}  // namespace holdout
