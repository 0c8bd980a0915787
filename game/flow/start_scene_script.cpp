/*
 * Prepares the title screen and starts a match from it. Awake sets up the ad client; Start applies
 * the volume and settles which sound object lives on, telling a carried one from the scene's own
 * by name; StartButton loads the Defense arena.
 */
#include "game/flow/start_scene_script.h"

#include "game/flow/my_admob_script.h"
#include "game/flow/scene_names.h"
#include "game/flow/screen_records.h"
#include "game/flow/ui_objects.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

void StartSceneScript::Awake() { MyAdmobScript::InitAds(GetWorld()); }

void StartSceneScript::Start() {
    World& world = GetWorld();
    ApplyStoredVolume(world);
    Object* carried = world.Find(scene_names::kCarriedSound);
    Object* sound = world.Find(scene_names::kTitleSound);
    if (carried) {
        // The sound object of an earlier visit plays on.
        if (sound) world.Destroy(sound);
    } else if (sound) {
        // The new name is what a later visit looks for; without it, each return to the title would
        // keep one more sound object across loads.
        sound->SetName(std::string(scene_names::kCarriedSound));
        world.KeepAcrossLoads(sound);
    }
}

void StartSceneScript::StartButton() {
    RecordStore& records = GetWorld().Get<RecordStore>();
    ZeroCurrentCounters(records, record_keys::kSurvival);
    SetShown(loadingPanel, true);
    // No "Mode" here: the Defense director writes it when the arena starts.
    GetWorld().LoadScene(scene_names::kArenaDefense);
}

void StartSceneScript::Describe(TypeBuilder<StartSceneScript>& t) {
    t.Field("loadingPanel", &StartSceneScript::loadingPanel).Operation("StartButton", &StartSceneScript::StartButton);
}

}  // namespace holdout
