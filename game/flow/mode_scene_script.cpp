/*
 * Turns each press on the mode-select screen into record writes followed by a scene load. The two
 * match buttons take the same path: zero that mode's current counters, store the mode, show the
 * loading panel, ask for the arena. The levels button writes only when the stored progress has
 * reached the end of the sequence, and the back button writes nothing.
 */
#include "game/flow/mode_scene_script.h"

#include "game/flow/menu_buttons.h"
#include "game/flow/scene_names.h"
#include "game/flow/screen_records.h"
#include "game/flow/ui_objects.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

void ModeSceneScript::Start() { ApplyStoredVolume(GetWorld()); }

void ModeSceneScript::SurvivalButton() {
    RecordStore& records = GetWorld().Get<RecordStore>();
    ZeroCurrentCounters(records, record_keys::kSurvival);
    records.SetInt(record_keys::kMode, record_keys::kModeSurvival);
    SetShown(loadingPanel, true);
    GetWorld().LoadScene(scene_names::kArena);
}

void ModeSceneScript::DefenseButton() {
    RecordStore& records = GetWorld().Get<RecordStore>();
    ZeroCurrentCounters(records, record_keys::kDefense);
    // The results screen picks its key set by this value through KeysOfMode, so it must name the
    // mode whose counters were just zeroed.
    records.SetInt(record_keys::kMode, record_keys::kModeDefense);
    SetShown(loadingPanel, true);
    GetWorld().LoadScene(scene_names::kArenaDefense);
}

void ModeSceneScript::BackButton() {
    SetShown(loadingPanel, true);
    GetWorld().LoadScene(scene_names::kStartScene);
}

void ModeSceneScript::LevelsButton() {
    RecordStore& records = GetWorld().Get<RecordStore>();
    // Past the last level the level arena would only say "NoLevel" and quit.
    if (records.GetInt(record_keys::kLevel, 0) >= levelCount) {
        // With levelCount 5, a stored 4 still enters the last level and a stored 5 starts again at
        // 0. With levelCount 0 even a stored 0 meets the test.
        records.SetInt(record_keys::kLevel, 0);
        // This sum runs over the whole sequence, so it restarts together with the level.
        records.SetInt(record_keys::kAllHS, 0);
    }
    SetShown(loadingPanel, true);
    GetWorld().LoadScene(scene_names::kArenaLevels);
}

void ModeSceneScript::Describe(TypeBuilder<ModeSceneScript>& t) {
    t.Field("loadingPanel", &ModeSceneScript::loadingPanel)
        .Field("levelCount", &ModeSceneScript::levelCount, FieldRole::Configured, "of the level arena")
        .AtLeast(0, "levels")
        .Operation("SurvivalButton", &ModeSceneScript::SurvivalButton)
        .Operation("DefenseButton", &ModeSceneScript::DefenseButton)
        .Operation(menu_buttons::kBackButton, &ModeSceneScript::BackButton)
        .Operation("LevelsButton", &ModeSceneScript::LevelsButton);
}

}  // namespace holdout
