/*
 * Adds the directors, the gate, LevelClass and PlayerScores to the registry in one call; a new
 * component type here needs an include and an Add line before content can name it.
 */
#include "game/directors/register.h"

#include "game/directors/gate_script.h"
#include "game/directors/level_class.h"
#include "game/directors/level_defense_script.h"
#include "game/directors/level_script.h"
#include "game/directors/level_script1.h"
#include "game/directors/player_scores.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterDirectorTypes(TypeRegistry& registry) {
    registry.Add<LevelScript>();
    registry.Add<LevelDefenseScript>();
    registry.Add<GateScript>();
    registry.Add<LevelScript1>();
    registry.Add<LevelClass>();
    registry.Add<PlayerScores>();
}

}  // namespace holdout
