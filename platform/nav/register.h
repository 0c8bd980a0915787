#pragma once

namespace holdout {

class TypeRegistry;

// NavMeshSettings, NavMeshAgent.
void RegisterNavTypes(TypeRegistry& registry);

}  // namespace holdout
