#pragma once

namespace holdout {
class TypeRegistry;

// Enters the kit's component types (KitGun, ActionCamera) in the registry.
void RegisterKitTypes(TypeRegistry& registry);
}  // namespace holdout
