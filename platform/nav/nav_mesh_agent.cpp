/*
 * Keeps an agent enrolled with its world's Navigation while it is enabled, and records where it
 * should go. The walking itself is left to Navigation, which reads the agent's private state as a
 * friend.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/nav/navigation.h"

namespace holdout {

void NavMeshAgent::SetDestination(Vec3 target) {
    destination = target;
    hasDestination_ = true;
    // Nothing is planned here: the flag leaves the request for the next navigation update.
    destinationPending_ = true;
}

void NavMeshAgent::OnEnable() { GetWorld().Get<Navigation>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    // Find can give null, so an agent can be disabled in a world that has no Navigation.
    if (Navigation* navigation = GetWorld().Find<Navigation>()) navigation->RemoveAgent(*this);
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed)
        .AtLeast(0, "units/s")
        .Field("acceleration", &NavMeshAgent::acceleration)
        .AtLeast(0, "units/s²")
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .AtLeast(0, "degrees/s")
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .AtLeast(0, "units")
        .Field("radius", &NavMeshAgent::radius, FieldRole::Configured, "not 0")
        .AtLeast(0, "units")
        .Field("height", &NavMeshAgent::height, FieldRole::Configured, "not 0")
        .AtLeast(0, "units")
        .Working("destination", &NavMeshAgent::destination, "scene position")
        .Working("remainingDistance", &NavMeshAgent::remainingDistance)
        .Unit("units")
        .Working("velocity", &NavMeshAgent::velocity)
        .Unit("units/s");
}

}  // namespace holdout
