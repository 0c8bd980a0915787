#pragma once

#include <vector>

#include "game/flow/record_keys.h"
#include "platform/core/component.h"

namespace holdout {

// The on-screen controls as the player arranged them, on the HUD of every arena. When the
// arena starts, each of controls goes where the records keep it (offsets and size, named after
// its object: "AttackButtonX", "AttackButtonY", "AttackButtonSize"...) and all of them take the
// stored opacity. The settings' "EDIT CONTROLS" (EditLayout) opens the arranging mode: the
// pause and settings panels give way to layoutPanel, and a finger or the mouse drags a
// control about or sizes it by its corner handle; "RESET" puts every control back as it was
// made, "DONE" (DoneLayout) stores them all and returns to the settings. The opacity slider
// applies as it moves and is stored with the settings' own "DONE" (SaveOpacity).
class TouchLayout : public Component {
public:
    static constexpr const char* kTypeName = "TouchLayout";

    std::vector<ObjectRef> controls;  // the arrangeable controls, each with a RectTransform
    ObjectRef layoutPanel;            // shown while arranging
    ObjectRef settingsPanel;          // hidden while arranging
    ObjectRef pausePanel;             // hidden while arranging
    ObjectRef opacitySlider;          // object with the settings' opacity slider; may be none
    bool arranging = false;           // the arranging mode is open

    void Start() override;
    void Update() override;  // follows the opacity slider
    void OnDisable() override;

    void EditLayout();
    void DoneLayout();
    void ResetLayout();
    void SaveOpacity();

    static void Describe(TypeBuilder<TouchLayout>& t);

private:
    // A control as it was made, and where its place is kept.
    struct Made {
        ObjectRef control;
        const record_keys::ControlLayoutKeys* keys;
        float offsetX, offsetY, width, height;  // reference pixels
    };
    void SetArranging(bool on);
    void SetOpacity(float opacity);

    std::vector<Made> made_;
};

}  // namespace holdout
