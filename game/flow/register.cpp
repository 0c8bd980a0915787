/*
 * Gathers the component types of the flow folder in one function that adds each to the registry it
 * is given. A new component here needs both its include and its Add line before content can name
 * it through this function. ModeScript and MyAdmobScript are not added here; their state and hooks
 * are static, so code uses them without an instance.
 */
#include "game/flow/register.h"

#include "game/flow/aim_setting.h"
#include "game/flow/arena_mode_flag.h"
#include "game/flow/damage_direction.h"
#include "game/flow/game_menu.h"
#include "game/flow/hit_feedback.h"
#include "game/flow/invert_look_setting.h"
#include "game/flow/match_status.h"
#include "game/flow/mode_scene_script.h"
#include "game/flow/played_mode_label.h"
#include "game/flow/quit_script.h"
#include "game/flow/results_scene_script.h"
#include "game/flow/scene_loader.h"
#include "game/flow/score_popups.h"
#include "game/flow/start_scene_script.h"
#include "game/flow/touch_layout.h"
#include "game/flow/wave_banner.h"
#include "platform/core/type_description.h"

namespace holdout {

void RegisterFlowTypes(TypeRegistry& registry) {
    registry.Add<StartSceneScript>();
    registry.Add<ModeSceneScript>();
    registry.Add<ResultsSceneScript>();
    registry.Add<GameMenu>();
    registry.Add<SceneLoader>();
    registry.Add<ArenaModeFlag>();
    registry.Add<InvertLookSetting>();
    registry.Add<MatchStatus>();
    registry.Add<PlayedModeLabel>();
    registry.Add<QuitScript>();
    registry.Add<HitFeedback>();
    registry.Add<ScorePopups>();
    registry.Add<WaveBanner>();
    registry.Add<DamageDirection>();
    registry.Add<AimSetting>();
    registry.Add<TouchLayout>();
}

}  // namespace holdout
