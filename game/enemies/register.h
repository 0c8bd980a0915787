#pragma once

namespace holdout {
class TypeRegistry;

// Enters the enemies' component types (the spawn door), so content can name them.
void RegisterEnemyTypes(TypeRegistry& registry);
}  // namespace holdout
