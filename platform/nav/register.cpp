/*
 * Adds the two navigation component types to the registry it is given and keeps no state.
 */
#include "platform/nav/register.h"

#include "platform/core/type_description.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_settings.h"

namespace holdout {

void RegisterNavTypes(TypeRegistry& registry) {
    registry.Add<NavMeshSettings>();
    registry.Add<NavMeshAgent>();
}

}  // namespace holdout
