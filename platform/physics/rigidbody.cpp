/*
 * Passes a body's calls on to the world's Physics, which does the simulating; the component itself
 * holds only the configured fields. Enabling and disabling both ask Physics to look at the
 * object's bodies again. The other calls look Physics up each time, so without one forces and
 * velocity changes are dropped and velocities read as zero.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace holdout {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass, FieldRole::Configured, "not 0")
        .AtLeast(0, "kg")
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("drag", &Rigidbody::drag)
        .Range(0, 1, "1/s")
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Range(0, 1, "1/s");
}

void Rigidbody::OnEnable() { GetWorld().Get<Physics>().RefreshBodies(GetObject()); }

void Rigidbody::OnDisable() {
    if (Physics* physics = GetWorld().Find<Physics>()) physics->RefreshBodies(GetObject());
}

// No position is passed, which is how ApplyForce tells this from AddForceAtPosition, whose world
// position lets an off-centre push turn the body.
void Rigidbody::AddForce(Vec3 force) {
    if (Physics* physics = GetWorld().Find<Physics>()) physics->ApplyForce(*this, force, std::nullopt);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition) {
    if (Physics* physics = GetWorld().Find<Physics>()) physics->ApplyForce(*this, force, worldPosition);
}

Vec3 Rigidbody::Velocity() const {
    Physics* physics = GetWorld().Find<Physics>();
    return physics ? physics->VelocityOf(*this).linear : Vec3{};
}

Vec3 Rigidbody::AngularVelocity() const {
    Physics* physics = GetWorld().Find<Physics>();
    return physics ? physics->VelocityOf(*this).angular : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (Physics* physics = GetWorld().Find<Physics>()) physics->SetBodyVelocity(*this, velocity);
}

}  // namespace holdout
