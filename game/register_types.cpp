/*
 * Fills one registry with the whole game's component types by calling each area's own register
 * function: flow, enemies, weapons, player, then directors.
 */
#include "game/register_types.h"

#include "game/directors/register.h"
#include "game/enemies/register.h"
#include "game/flow/register.h"
#include "game/player/register.h"
#include "game/weapons/register.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterGameTypes(TypeRegistry& registry) {
    RegisterFlowTypes(registry);
    RegisterEnemyTypes(registry);
    RegisterWeaponTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterDirectorTypes(registry);
}

}  // namespace holdout
