#pragma once

namespace holdout {
class TypeRegistry;

// Enters the screens, the HUD, the scene loader and the arena mode flag, so content can name
// them.
void RegisterFlowTypes(TypeRegistry& registry);
}  // namespace holdout
