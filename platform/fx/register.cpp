/*
 * Adds the particle emitter to the type registry the caller passes in.
 */
#include "platform/fx/register.h"

#include "platform/core/type_description.h"
#include "platform/fx/particle_emitter.h"

namespace holdout {

void RegisterFxTypes(TypeRegistry& registry) { registry.Add<ParticleEmitter>(); }

}  // namespace holdout
