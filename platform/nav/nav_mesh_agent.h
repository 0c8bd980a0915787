#pragma once

#include "platform/core/world.h"

namespace holdout {

// Walks its object over the scene's navigation mesh towards a destination, kept apart from
// other agents, and steering round their paths within a few units of its destination. Added at run time; disabling it stops it where it stands and leaves its
// object alone; enabling it again puts it back on the mesh at its object's position, with no
// destination. Changes to the settings below take effect in the next navigation update.
class NavMeshAgent : public Component {
public:
    static constexpr const char* kTypeName = "NavMeshAgent";

    float speed = 3.5f;             // units per second, >= 0: top walking speed
    float acceleration = 8.0f;      // units per second squared, >= 0
    float angularSpeed = 120.0f;    // degrees per second, >= 0: how fast it turns to face its way
    float stoppingDistance = 0.0f;  // units, >= 0: it stops this close to the destination
    float radius = 0.5f;            // units, > 0: room kept from other agents
    float height = 2.0f;            // units, > 0

    Vec3 destination;             // the last destination given
    float remainingDistance = 0;  // units: along the path to the destination; 0 when there is none
    Vec3 velocity;                // units per second, this frame's

    // Walks there from the next navigation update on (a point near the mesh is enough). The
    // destination it is already walking to changes nothing: its path is kept.
    void SetDestination(Vec3 target);

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<NavMeshAgent>& t);

private:
    friend class Navigation;
    struct CrowdParams {
        float speed = -1, acceleration = -1, radius = -1, height = -1;
        bool avoiding = false;  // steering round the others, near its destination
        bool operator==(const CrowdParams&) const = default;
    };
    CrowdParams WantedParams() const { return {speed, acceleration, radius, height, false}; }

    int crowdIndex_ = -1;   // slot in the crowd, -1 while not in it
    size_t listIndex_ = 0;  // place in Navigation's list of enabled agents
    CrowdParams applied_;   // what the crowd was last told
    bool hasDestination_ = false;
    bool destinationPending_ = false;
    Vec3 requested_;  // the destination the crowd was last asked to walk to
};

}  // namespace holdout
