/*
 * Turns calls from the rest of the arena into changes on screen, and carries out the pause,
 * settings, restart and exit operations. The display methods hand one object reference each to
 * SetShown or SetLabelText and keep nothing themselves. The menu operations reach wider: PauseGame
 * and ResumeGame are a pair over the banner, the audio sources, the action camera and the time
 * scale, while ShowSettingsPanel and DoneButton are a pair over the sliders and the stored
 * records.
 */
#include "game/flow/game_menu.h"

#include <string>

#include "game/flow/match_director.h"
#include "game/flow/menu_buttons.h"
#include "game/flow/my_admob_script.h"
#include "game/flow/record_keys.h"
#include "game/flow/ui_objects.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/kit/action_camera.h"
#include "platform/store/record_store.h"
#include "platform/ui/slider.h"

namespace holdout {

namespace {

// Every audio source on an active object, as found at this moment.
void SetSourcesMuted(World& world, bool muted) {
    // The flag is written outright and no earlier value is kept, so unmuting clears it on every
    // source reached. Sources on inactive objects keep the flag they had.
    for (Object* object : world.AllObjects()) {
        if (!object->ActiveInHierarchy()) continue;
        for (AudioSource* source : object->GetComponents<AudioSource>()) source->mute = muted;
    }
}

// Whether the pause menu owns the time scale, told to the first active action camera.
void SetOtherTimeSystem(World& world, bool inUse) {
    if (ActionCamera* camera = world.FindFirst<ActionCamera>()) camera->otherTimeSystem = inUse;
}

// Null both when the reference leads to no object and when that object carries no Slider, so
// callers need a single test and an arena may go without either slider.
Slider* SliderOn(const ObjectRef& object) {
    Object* o = object.Get();
    return o ? o->GetComponent<Slider>() : nullptr;
}

}  // namespace

// Asked for here, ahead of the ShowBanner in PauseGame and the ShowAd in ExitGame.
void GameMenu::Start() { MyAdmobScript::LoadAd(); }

// Each Show and Hide touches its own icon alone. Showing one weapon does not hide another, so the
// caller hides the old icon when the weapon changes.
void GameMenu::ShowBitaImage() { SetShown(bitaImage, true); }
void GameMenu::HideBitaImage() { SetShown(bitaImage, false); }
void GameMenu::ShowPistoletImage() { SetShown(pistoletImage, true); }
void GameMenu::HidePistoletImage() { SetShown(pistoletImage, false); }
void GameMenu::ShowAvtomatImage() { SetShown(avtomatImage, true); }
void GameMenu::HideAvtomatImage() { SetShown(avtomatImage, false); }
void GameMenu::ShowMp5Image() { SetShown(mp5Image, true); }
void GameMenu::HideMp5Image() { SetShown(mp5Image, false); }
void GameMenu::ShowShotgunImage() { SetShown(shotgunImage, true); }
void GameMenu::HideShotgunImage() { SetShown(shotgunImage, false); }
void GameMenu::ShowAmmo() { SetShown(ammoText, true); }
void GameMenu::HideAmmo() { SetShown(ammoText, false); }

// SetAmmo(7, 30) gives "7 / 30". Only the text changes; whether the label is visible is left to
// ShowAmmo and HideAmmo.
void GameMenu::SetAmmo(int a1, int a2) { SetLabelText(ammoText, std::to_string(a1) + " / " + std::to_string(a2)); }
// Takes the total, not the gain: MatchDirector::AddScores adds first and passes the sum, so a
// headshot at 40 points arrives here as 45.
void GameMenu::ShowScores(int scores) { SetLabelText(scoresText, "SCORES : " + std::to_string(scores)); }
void GameMenu::ShowBestScores(int scores) { SetLabelText(bestScoresText, "BEST SCORES : " + std::to_string(scores)); }

void GameMenu::ShowLoadingImage() { SetShown(loadingPanel, true); }
void GameMenu::ShowZoomButton() { SetShown(zoomButton, true); }
void GameMenu::HideZoomButton() { SetShown(zoomButton, false); }
void GameMenu::ShowReloadButton() { SetShown(reloadButton, true); }
void GameMenu::HideReloadButton() { SetShown(reloadButton, false); }

void GameMenu::PauseGame() {
    World& world = GetWorld();
    MyAdmobScript::ShowBanner();
    SetSourcesMuted(world, true);
    // The camera is told before the scale drops to 0, and in ResumeGame only after it is back at
    // 1, so the flag covers the whole time that the menu holds the scale.
    SetOtherTimeSystem(world, true);
    // HudPaused reads this same 0, which is how the hit marks know to stop drawing while the menu
    // is up.
    world.SetTimeScale(0);
}

void GameMenu::ResumeGame() {
    World& world = GetWorld();
    // Goes to 1 whatever the scale was before the pause, as PauseGame saves no earlier value.
    world.SetTimeScale(1);
    MyAdmobScript::HideBanner();
    SetOtherTimeSystem(world, false);
    SetSourcesMuted(world, false);
}

void GameMenu::RestartGame() {
    World& world = GetWorld();
    // After PauseGame or GameOver the scale is still 0. It is set back before the load, so the new
    // arena does not rely on the load to start time again.
    world.SetTimeScale(1);
    world.LoadScene(world.SceneName());
}

void GameMenu::ExitGame() {
    World& world = GetWorld();
    MyAdmobScript::HideBanner();
    MyAdmobScript::ShowAd();
    // Time runs again before EndMatch is called, so that whatever the director does in game time
    // can advance.
    world.SetTimeScale(1);
    // A missing record reads as 0. A wrong mode still finds a director if the arena has one,
    // because FindEndingDirector looks for the level director first and tries the other wave
    // director last.
    const int mode = world.Get<RecordStore>().GetInt(record_keys::kMode, 0);
    // EndMatch rather than LevelDone, since for the level director LevelDone means a cleared
    // level. With no director in the arena, no match is ended.
    if (MatchDirector* director = FindEndingDirector(world, mode)) director->EndMatch();
}

void GameMenu::GameOver() {
    SetSourcesMuted(GetWorld(), true);
    // A scale of 0 makes HudPaused true here as well, so the HUD's own drawings give way just as
    // they do in a pause.
    GetWorld().SetTimeScale(0);
}

// The music slider is loaded from the live volume at each opening, so a position left from an
// earlier visit does not carry over.
void GameMenu::ShowSettingsPanel() {
    SetShown(settingsPanel, true);
    // The camera slider keeps whatever value it holds.
    if (Slider* music = SliderOn(musicSlider)) music->SetValue(GetWorld().Get<Audio>().ListenerVolume());
}

void GameMenu::DoneButton() {
    World& world = GetWorld();
    RecordStore& records = world.Get<RecordStore>();
    // The sliders are looked up and tested separately: if one is missing, its setting and its
    // record stay as they were and the other is still saved.
    Slider* music = SliderOn(musicSlider);
    Slider* camera = SliderOn(cameraSlider);
    if (music) world.Get<Audio>().SetListenerVolume(music->value);
    // The look speed applies from the next arena load: the player reads it before its first frame.
    if (camera) records.SetFloat(record_keys::kRotateSpeed, camera->value);
    if (music) records.SetFloat(record_keys::kAudioVolume, music->value);
    SetShown(settingsPanel, false);
}

// The pause, resume and done operations take their names from menu_buttons, because the keys and
// pad buttons reach those buttons by the same constants. SetAmmo, ShowScores and ShowBestScores
// take arguments and are not registered, so they are called from code.
void GameMenu::Describe(TypeBuilder<GameMenu>& t) {
    t.Field("bitaImage", &GameMenu::bitaImage)
        .Field("pistoletImage", &GameMenu::pistoletImage)
        .Field("avtomatImage", &GameMenu::avtomatImage)
        .Field("mp5Image", &GameMenu::mp5Image)
        .Field("shotgunImage", &GameMenu::shotgunImage)
        .Field("ammoText", &GameMenu::ammoText)
        .Field("scoresText", &GameMenu::scoresText)
        .Field("bestScoresText", &GameMenu::bestScoresText)
        .Field("loadingPanel", &GameMenu::loadingPanel)
        .Field("zoomButton", &GameMenu::zoomButton)
        .Field("reloadButton", &GameMenu::reloadButton)
        .Field("settingsPanel", &GameMenu::settingsPanel)
        .Field("cameraSlider", &GameMenu::cameraSlider)
        .Field("musicSlider", &GameMenu::musicSlider)
        .Field("pritselImage", &GameMenu::pritselImage)
        .Field("zoomSlider", &GameMenu::zoomSlider)
        .Operation("ShowBitaImage", &GameMenu::ShowBitaImage)
        .Operation("HideBitaImage", &GameMenu::HideBitaImage)
        .Operation("ShowPistoletImage", &GameMenu::ShowPistoletImage)
        .Operation("HidePistoletImage", &GameMenu::HidePistoletImage)
        .Operation("ShowAvtomatImage", &GameMenu::ShowAvtomatImage)
        .Operation("HideAvtomatImage", &GameMenu::HideAvtomatImage)
        .Operation("ShowMp5Image", &GameMenu::ShowMp5Image)
        .Operation("HideMp5Image", &GameMenu::HideMp5Image)
        .Operation("ShowShotgunImage", &GameMenu::ShowShotgunImage)
        .Operation("HideShotgunImage", &GameMenu::HideShotgunImage)
        .Operation("ShowAmmo", &GameMenu::ShowAmmo)
        .Operation("HideAmmo", &GameMenu::HideAmmo)
        .Operation("ShowLoadingImage", &GameMenu::ShowLoadingImage)
        .Operation("ShowZoomButton", &GameMenu::ShowZoomButton)
        .Operation("HideZoomButton", &GameMenu::HideZoomButton)
        .Operation("ShowReloadButton", &GameMenu::ShowReloadButton)
        .Operation("HideReloadButton", &GameMenu::HideReloadButton)
        .Operation(menu_buttons::kPauseGame, &GameMenu::PauseGame)
        .Operation(menu_buttons::kResumeGame, &GameMenu::ResumeGame)
        .Operation("RestartGame", &GameMenu::RestartGame)
        .Operation("ExitGame", &GameMenu::ExitGame)
        .Operation("GameOver", &GameMenu::GameOver)
        .Operation("ShowSettingsPanel", &GameMenu::ShowSettingsPanel)
        .Operation(menu_buttons::kDoneButton, &GameMenu::DoneButton);
}

}  // namespace holdout
