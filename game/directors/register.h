#pragma once

namespace holdout {
class TypeRegistry;

// Enters the arena directors and the gate, so content can name them.
void RegisterDirectorTypes(TypeRegistry& registry);
}  // namespace holdout
