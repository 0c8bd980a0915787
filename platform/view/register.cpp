/*
 * Adds the view component types to the registry; each type brings its own kTypeName and Describe.
 */
#include "platform/view/register.h"

#include "platform/core/type_description.h"
#include "platform/view/camera.h"
#include "platform/view/light.h"
#include "platform/view/renderer.h"

namespace holdout {

void RegisterViewTypes(TypeRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<Renderer>();
    registry.Add<Light>();
}

}  // namespace holdout
