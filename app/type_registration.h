#pragma once

namespace holdout {

// Enters every engine and game component type in the program's registry.
void RegisterAllTypes();

}  // namespace holdout
