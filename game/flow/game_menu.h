#pragma once

#include "platform/core/component.h"

namespace holdout {

// The arena's HUD: shows what the player holds and how the match stands when the weapons,
// directors and enemies call it. It keeps no game state and never polls; every operation
// shows or hides one referenced object or sets the text of one label.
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

    static void Describe(TypeBuilder<GameMenu>& t);
};

}  // namespace holdout
