#pragma once

namespace holdout {
class TypeRegistry;

// Enters the collider, body and character mover types, so content can name them.
void RegisterPhysicsTypes(TypeRegistry& registry);
}  // namespace holdout
