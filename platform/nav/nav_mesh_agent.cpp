#include "platform/nav/nav_mesh_agent.h"

#include "platform/nav/navigation.h"

namespace holdout {

void NavMeshAgent::SetDestination(Vec3 target) {
    destination = target;
    hasDestination_ = true;
    destinationPending_ = true;
}

void NavMeshAgent::OnEnable() { GetWorld().Get<Navigation>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    if (Navigation* navigation = GetWorld().Find<Navigation>()) navigation->RemoveAgent(*this);
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed, FieldRole::Configured, "units per second, >= 0")
        .Field("acceleration", &NavMeshAgent::acceleration, FieldRole::Configured, "units per second squared, >= 0")
        .Field("angularSpeed", &NavMeshAgent::angularSpeed, FieldRole::Configured, "degrees per second, >= 0")
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance, FieldRole::Configured, "units, >= 0")
        .Field("radius", &NavMeshAgent::radius, FieldRole::Configured, "units, > 0")
        .Field("height", &NavMeshAgent::height, FieldRole::Configured, "units, > 0")
        .Working("destination", &NavMeshAgent::destination, "scene position")
        .Working("remainingDistance", &NavMeshAgent::remainingDistance, "units")
        .Working("velocity", &NavMeshAgent::velocity, "units per second");
}

}  // namespace holdout
