#pragma once

namespace holdout {
class TypeRegistry;

// Enters the camera, renderer and light types, so content can name them.
void RegisterViewTypes(TypeRegistry& registry);
}  // namespace holdout
