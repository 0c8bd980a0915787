#include "game/register_types.h"

#include "platform/core/type_description.h"

namespace holdout {

void RegisterGameTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace holdout
