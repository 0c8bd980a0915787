#pragma once

namespace holdout {

class TypeRegistry;

// VirtualButton.
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace holdout
