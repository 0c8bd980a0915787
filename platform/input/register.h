#pragma once

namespace holdout {

class TypeRegistry;

// VirtualButton, TouchStick.
void RegisterInputTypes(TypeRegistry& registry);

}  // namespace holdout
