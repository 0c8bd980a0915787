#include "game/register_types.h"

#include "game/demo/beacon.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterGameTypes(TypeRegistry& registry) {
    registry.Add<Beacon>();
    registry.Add<PingCounter>();
}

}  // namespace holdout
