#pragma once

namespace holdout {
class TypeRegistry;

// Enters the player's movement and health, so content can name them.
void RegisterPlayerTypes(TypeRegistry& registry);
}  // namespace holdout
