/*
 * Describes a light's fields and decides whether it shines. Shining works the answer out anew on
 * each call, so nothing has to be updated when a renderer is switched on or off.
 */
#include "platform/view/light.h"

#include "platform/core/object.h"
#include "platform/view/renderer.h"

namespace holdout {

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity, FieldRole::Configured, "times color")
        .AtLeast(0, "linear light")
        .Field("range", &Light::range, FieldRole::Configured, "not 0")
        .AtLeast(0, "units")
        .Field("withRenderers", &Light::withRenderers, FieldRole::Configured,
               "shines only while a renderer on its object is enabled, as a flash shows");
}

bool Light::Shining() const {
    if (!IsActiveAndEnabled() || intensity <= 0 || range <= 0) return false;
    if (!withRenderers) return true;
    // One enabled renderer is enough; an object without any keeps the light dark.
    for (const auto& component : GetObject().Components()) {
        const auto* renderer = dynamic_cast<const Renderer*>(component.get());
        if (renderer && renderer->IsActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace holdout
