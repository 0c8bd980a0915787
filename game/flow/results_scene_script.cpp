/*
 * Shows one match's outcome from the record store and offers the ways on. Start asks for an ad,
 * applies the volume, picks the key set by the stored mode, copies six records into the working
 * fields and writes the labels from those fields. Nothing here compares current with best values,
 * so the best records must already be up to date when the scene starts. Of the two buttons, only
 * restart writes records.
 */
#include "game/flow/results_scene_script.h"

#include <string>

#include "game/flow/menu_buttons.h"
#include "game/flow/my_admob_script.h"
#include "game/flow/scene_names.h"
#include "game/flow/screen_records.h"
#include "game/flow/ui_objects.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

void ResultsSceneScript::Start() {
    // The closing callback only writes a log line, so nothing below depends on an ad having been
    // shown.
    MyAdmobScript::ShowAd();
    ApplyStoredVolume(GetWorld());
    RecordStore& records = GetWorld().Get<RecordStore>();
    // A missing mode reads as 0 and gives Survival's keys. With a stored 1, keys.k is "KD" and
    // keys.bestK is "BestKD".
    const record_keys::ModeKeys& keys = record_keys::KeysOfMode(records.GetInt(record_keys::kMode, 0));
    playerScores = records.GetInt(keys.scores, 0);
    k = records.GetInt(keys.k, 0);
    hs = records.GetInt(keys.hs, 0);
    bestPlayerScores = records.GetInt(keys.bestScores, 0);
    bestK = records.GetInt(keys.bestK, 0);
    bestHs = records.GetInt(keys.bestHs, 0);
    SetLabelText(scoreText, "SCORE : " + std::to_string(playerScores));
    SetLabelText(kText, "KILLS : " + std::to_string(k));
    SetLabelText(hsText, "HEADSHOTS : " + std::to_string(hs));
    SetLabelText(bestScoreText, "BEST SCORE : " + std::to_string(bestPlayerScores));
    SetLabelText(bestKText, "BEST KILLS : " + std::to_string(bestK));
    SetLabelText(bestHSText, "BEST HEADSHOTS : " + std::to_string(bestHs));
    ReportPlayerScores();
}

void ResultsSceneScript::ButtonRestart() {
    RecordStore& records = GetWorld().Get<RecordStore>();
    ZeroCurrentCounters(records, record_keys::kSurvival);
    // Both current sets start from 0, whichever mode was shown. The stored mode is not written
    // here, so after a Survival match it stays 0 until something else stores it.
    ZeroCurrentCounters(records, record_keys::kDefense);
    SetShown(loadingPanel, true);
    // Always the Defense arena, also after a Survival match.
    GetWorld().LoadScene(scene_names::kArenaDefense);
}

void ResultsSceneScript::ButtonExit() {
    SetShown(loadingPanel, true);
    GetWorld().LoadScene(scene_names::kStartScene);
}

void ResultsSceneScript::ReportPlayerScores() {}

void ResultsSceneScript::Describe(TypeBuilder<ResultsSceneScript>& t) {
    t.Field("scoreText", &ResultsSceneScript::scoreText)
        .Field("kText", &ResultsSceneScript::kText)
        .Field("hsText", &ResultsSceneScript::hsText)
        .Field("bestScoreText", &ResultsSceneScript::bestScoreText)
        .Field("bestKText", &ResultsSceneScript::bestKText)
        .Field("bestHSText", &ResultsSceneScript::bestHSText)
        .Field("loadingPanel", &ResultsSceneScript::loadingPanel)
        .Working("playerScores", &ResultsSceneScript::playerScores)
        .Working("k", &ResultsSceneScript::k)
        .Working("hs", &ResultsSceneScript::hs)
        .Working("bestPlayerScores", &ResultsSceneScript::bestPlayerScores)
        .Working("bestK", &ResultsSceneScript::bestK)
        .Working("bestHs", &ResultsSceneScript::bestHs)
        .Operation("ButtonRestart", &ResultsSceneScript::ButtonRestart)
        .Operation(menu_buttons::kButtonExit, &ResultsSceneScript::ButtonExit)
        .Operation("ReportPlayerScores", &ResultsSceneScript::ReportPlayerScores);
}

}  // namespace holdout
