#pragma once

#include "platform/core/component.h"

namespace holdout {

// The arena's HUD: shows what the player holds and how the match stands when the weapons,
// directors and enemies call it. It keeps no game state and never polls; every display
// operation shows or hides one referenced object or sets the text of one label.
//
// It is also the pause and settings menu, called only by the arena's controls. The pause
// state is the engine's time scale (0 paused, 1 running); the menu keeps no flag of its own.
class GameMenu : public Component {
public:
    static constexpr const char* kTypeName = "GameMenu";

    ObjectRef bitaImage;       // bat icon
    ObjectRef pistoletImage;   // pistol icon
    ObjectRef avtomatImage;    // automatic rifle icon
    ObjectRef mp5Image;        // submachine gun icon
    ObjectRef shotgunImage;    // shotgun icon
    ObjectRef ammoText;        // object with the ammunition label
    ObjectRef scoresText;      // object with the score label
    ObjectRef bestScoresText;  // object with the best-score label
    ObjectRef loadingPanel;    // shown while the next scene loads
    ObjectRef zoomButton;      // the on-screen zoom button
    ObjectRef reloadButton;    // the on-screen reload button
    ObjectRef settingsPanel;   // the settings panel
    ObjectRef cameraSlider;    // object with the look-speed slider
    ObjectRef musicSlider;     // object with the volume slider
    ObjectRef pritselImage;    // aim mark; configured only
    ObjectRef zoomSlider;      // object with a zoom slider; configured only

    // Every arena load asks for a banner and an interstitial.
    void Start() override;

    void ShowBitaImage();
    void HideBitaImage();
    void ShowPistoletImage();
    void HidePistoletImage();
    void ShowAvtomatImage();
    void HideAvtomatImage();
    void ShowMp5Image();
    void HideMp5Image();
    void ShowShotgunImage();
    void HideShotgunImage();
    void ShowAmmo();
    void HideAmmo();
    // a1 the clip count, a2 the reserve: "a1 / a2".
    void SetAmmo(int a1, int a2);
    void ShowScores(int scores);
    void ShowBestScores(int scores);
    // Stays up until the next scene replaces the arena.
    void ShowLoadingImage();
    void ShowZoomButton();
    void HideZoomButton();
    void ShowReloadButton();
    void HideReloadButton();

    // Banner, mute every audio source found now, hand the time scale to the menu, freeze.
    void PauseGame();
    // Unfreeze, hide the banner, give the time scale back, unmute every source found now.
    void ResumeGame();
    // Unfreeze and load the arena again; no record is written.
    void RestartGame();
    // Hide the banner, show an interstitial, unfreeze, and end the match as if the player had
    // died: through the director of the stored "Mode", or the level director in its arena.
    void ExitGame();
    // Mute and freeze; no banner, camera or panel.
    void GameOver();
    // Opens the settings panel with the music slider at the current listener volume.
    void ShowSettingsPanel();
    // Applies the volume at once, stores it and the look speed, closes the panel.
    void DoneButton();

    static void Describe(TypeBuilder<GameMenu>& t);
};

}  // namespace holdout
