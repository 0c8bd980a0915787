#pragma once

#include "platform/physics/ray_hit.h"

namespace holdout {

// GetDamage on the enemy controller of the struck object; nothing when it carries none.
void DamageEnemy(const RayHit& hit, int damage);
// The struck object is an enemy's remains (it carries DestroyAI).
bool IsRemains(const RayHit& hit);

}  // namespace holdout
