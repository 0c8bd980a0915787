/*
 * Carries a match's counters into the record store: the stored best is read when the director is
 * enabled, and the final counters are written before the results scene is loaded.
 */
#include "game/directors/arena_director.h"

#include "game/flow/game_menu.h"
#include "game/flow/scene_names.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {

// Writes the match's value when the stored best (default 0) is strictly lower.
void RaiseBest(RecordStore& records, std::string_view key, int value) {
    // An equal value writes nothing, and with no record yet a match value of 0 writes none.
    if (records.GetInt(key, 0) < value) records.SetInt(key, value);
}

}  // namespace

void ArenaDirector::OnEnable() {
    playerBestScores = GetWorld().Get<RecordStore>().GetInt(keys_.bestScores, 0);
    if (GameMenu* menu = GetWorld().FindFirst<GameMenu>()) {
        menu->ShowScores(playerScores);
        menu->ShowBestScores(playerBestScores);
    }
}

void ArenaDirector::EnemyDie() { k += 1; }

void ArenaDirector::LevelDone() {
    World& world = GetWorld();
    RecordStore& records = world.Get<RecordStore>();
    records.SetInt(keys_.scores, playerScores);
    records.SetInt(keys_.hs, hs);
    records.SetInt(keys_.k, k);
    // Each best is raised on its own: a match can beat the kill record and leave the score record
    // as it was.
    RaiseBest(records, keys_.bestScores, playerScores);
    RaiseBest(records, keys_.bestHs, hs);
    RaiseBest(records, keys_.bestK, k);
    if (GameMenu* menu = world.FindFirst<GameMenu>()) menu->ShowLoadingImage();
    world.LoadScene(scene_names::kResultsScene);
}

}  // namespace holdout
