#pragma once

namespace holdout {
class TypeRegistry;

// Enters the camera and renderer types, so content can name them.
void RegisterViewTypes(TypeRegistry& registry);
}  // namespace holdout
