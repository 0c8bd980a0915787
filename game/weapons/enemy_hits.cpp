#include "game/weapons/enemy_hits.h"

namespace holdout {

void DamageEnemy(const RayHit&, int) {}
bool IsRemains(const RayHit&) { return false; }

}  // namespace holdout
