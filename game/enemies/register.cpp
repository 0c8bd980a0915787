/*
 * Makes one Add call per component type on the registry passed in, with the base controller ahead
 * of the one derived from it. A new enemy component needs its own line here to be entered with the
 * rest.
 */
#include "game/enemies/register.h"

#include "game/enemies/ai_actions.h"
#include "game/enemies/ai_controller.h"
#include "game/enemies/ai_controller_base.h"
#include "game/enemies/ai_sounds.h"
#include "game/enemies/animation_event_script.h"
#include "game/enemies/destroy_ai.h"
#include "game/enemies/door_animation.h"
#include "game/enemies/door_sound.h"
#include "game/enemies/hit_reaction.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterEnemyTypes(TypeRegistry& registry) {
    registry.Add<DoorAnimation>();
    registry.Add<DoorSound>();
    registry.Add<AICControllerBase>();
    registry.Add<AIController>();
    registry.Add<AnimationEventScript>();
    registry.Add<AIActions>();
    registry.Add<AISounds>();
    registry.Add<DestroyAI>();
    registry.Add<HitReaction>();
}

}  // namespace holdout
