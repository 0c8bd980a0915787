#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/physics/ray_hit.h"

namespace holdout {

class World;
class Object;
class Collider;
class Rigidbody;

struct BodyVelocity {
    Vec3 linear;   // units per second
    Vec3 angular;  // radians per second
};

// The world's physics: colliders and bodies, casts, the layer rule, gravity; added at set-up
// like every system. Static colliders follow their objects' poses at each step, and
// simulated bodies write their objects' poses after it. Trigger colliders are never struck by
// casts; at least one side of a trigger entry must be a body or a character controller.
class Physics : public System {
public:
    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The first collider on a layer of layerMask that the ray strikes within length units.
    // A ray starting inside a convex collider (box, sphere, capsule) does not strike it.
    std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float length,
                                  int layerMask = kDefaultRaycastLayers) const;
    // A sphere of radius swept from origin along direction for length units: it strikes
    // surfaces up to length + radius away. RayHit::distance is how far its centre travelled.
    std::optional<RayHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float length,
                                     int layerMask = kDefaultRaycastLayers) const;
    // A capsule between the centres of its end spheres, swept like SphereCast; ignore is
    // never struck. Sweeps do not strike colliders they start inside.
    std::optional<RayHit> CapsuleCast(Vec3 bottom, Vec3 top, float radius, Vec3 direction, float length,
                                      int layerMask = kDefaultRaycastLayers, const Collider* ignore = nullptr) const;

    // Layers 0-31. Bodies and colliders on ignored pairs of layers pass through each other;
    // the rule lasts until changed and does not touch casts.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The layer mask of the layers that collide with layer.
    int LayersCollidingWith(int layer) const;

    void SetGravity(Vec3 gravity);  // units per second squared
    Vec3 Gravity() const;

    // For colliders and bodies, from their enable and disable handling.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshBodies(Object& object);  // a Rigidbody came or went
    void SyncPose(Collider& collider);   // its object was moved and casts must see it now
    void ApplyForce(Rigidbody& body, Vec3 force, std::optional<Vec3> atWorldPosition);
    BodyVelocity VelocityOf(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, Vec3 velocity);

    // Syncs static colliders to their objects, steps, writes bodies to their objects, then
    // raises trigger entries.
    void PhysicsStep(float dt) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace holdout
