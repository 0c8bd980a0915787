#pragma once

namespace holdout {
class TypeRegistry;

// Enters the clip player and the state machine in the registry, so content can name them.
void RegisterAnimTypes(TypeRegistry& registry);
}  // namespace holdout
