#pragma once

#include "platform/core/component.h"

namespace holdout {

struct PhysicsProxy;

// Makes the first collider on its object a simulated body: gravity and collisions move the
// object. A kinematic body is moved only by its object and pushes simulated ones aside.
// A body fast enough to cross its own thickness in one step has its path swept, so it stops at
// a thin surface (a terrain) instead of passing through. Changes to the fields take effect at
// the next physics step.
class Rigidbody : public Component {
public:
    static constexpr const char* kTypeName = "Rigidbody";
    static void Describe(TypeBuilder<Rigidbody>& type);

    float mass = 1;  // kg, > 0
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // collisions and forces never turn it
    float drag = 0;               // linear damping, 0-1 per second
    float angularDrag = 0.05f;    // angular damping, 0-1 per second

    // Pushes over the next physics step (a force, in newtons, not an impulse); a force off
    // the centre of mass also turns the body unless its rotation is frozen.
    void AddForce(Vec3 force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition);
    Vec3 Velocity() const;  // units per second; zero while not simulated
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;  // radians per second, world axes

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    PhysicsProxy* proxy_ = nullptr;  // the simulated collider, while there is one
};

}  // namespace holdout
