/*
 * Registers a level's release interval and its two template lists as configured fields; list order
 * matters, because entries are released from the front.
 */
#include "game/directors/level_class.h"

namespace holdout {

void LevelClass::Describe(TypeBuilder<LevelClass>& t) {
    t.Field("respawnTime", &LevelClass::respawnTime, FieldRole::Configured, "between enemies")
        .AtLeast(0, "s")
        .Field("enemyList", &LevelClass::enemyList, FieldRole::Configured, "enemy templates, release order")
        .Field("ammoList", &LevelClass::ammoList, FieldRole::Configured, "crate templates, drop order");
}

}  // namespace holdout
