#include "game/flow/game_menu.h"

#include <string>

#include "game/flow/my_admob_script.h"
#include "game/flow/ui_objects.h"

namespace holdout {

void GameMenu::Start() { MyAdmobScript::LoadAd(); }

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

void GameMenu::SetAmmo(int a1, int a2) { SetLabelText(ammoText, std::to_string(a1) + " / " + std::to_string(a2)); }
void GameMenu::ShowScores(int scores) { SetLabelText(scoresText, "SCORES : " + std::to_string(scores)); }
void GameMenu::ShowBestScores(int scores) {
    SetLabelText(bestScoresText, "BEST SCORES : " + std::to_string(scores));
}

void GameMenu::ShowLoadingImage() { SetShown(loadingPanel, true); }
void GameMenu::ShowZoomButton() { SetShown(zoomButton, true); }
void GameMenu::HideZoomButton() { SetShown(zoomButton, false); }
void GameMenu::ShowReloadButton() { SetShown(reloadButton, true); }
void GameMenu::HideReloadButton() { SetShown(reloadButton, false); }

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
        .Operation("HideReloadButton", &GameMenu::HideReloadButton);
}

}  // namespace holdout
