/*
 * Hands each of the physics component types to the type registry by its C++ class, so a new
 * collider or body type needs its own Add line here.
 */
#include "platform/physics/register.h"

#include "platform/core/type_description.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain_collider.h"

namespace holdout {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<TerrainCollider>();
    registry.Add<Rigidbody>();
    registry.Add<CharacterController>();
}

}  // namespace holdout
