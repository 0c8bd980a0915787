#pragma once

namespace holdout {

class TypeRegistry;

// ParticleEmitter.
void RegisterFxTypes(TypeRegistry& registry);

}  // namespace holdout
