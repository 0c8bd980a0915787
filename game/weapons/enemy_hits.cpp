/*
 * Looks up enemy components on the object a ray or sweep struck. A hit whose object is gone counts
 * as no enemy and no remains.
 */
#include "game/weapons/enemy_hits.h"

#include "game/enemies/ai_controller.h"
#include "game/enemies/destroy_ai.h"

namespace holdout {

void DamageEnemy(const RayHit& hit, int damage) {
    Object* enemy = hit.object.Get();
    AIController* controller = enemy ? enemy->GetComponent<AIController>() : nullptr;
    if (controller) controller->GetDamage(damage);
}

bool IsRemains(const RayHit& hit) {
    const Object* object = hit.object.Get();
    return object && object->GetComponent<DestroyAI>();
}

}  // namespace holdout
