#pragma once

namespace holdout {
class TypeRegistry;

// Enters every game component type in the registry, so content can name them.
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace holdout
