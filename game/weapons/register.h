#pragma once

namespace holdout {
class TypeRegistry;

// Enters the weapons' component types (controllers, switching, sway), so content can name them.
void RegisterWeaponTypes(TypeRegistry& registry);
}  // namespace holdout
