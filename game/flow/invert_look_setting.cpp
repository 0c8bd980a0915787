/*
 * Carries the invert-look choice between the record, the live Input and the label. Start and
 * ToggleInvertLook both end in Apply, so the input and the label change together.
 */
#include "game/flow/invert_look_setting.h"

#include "game/flow/record_keys.h"
#include "game/flow/ui_objects.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/record_store.h"

namespace holdout {

void InvertLookSetting::Start() { Apply(GetWorld().Get<RecordStore>().GetInt(record_keys::kInvertLook, 0) != 0); }

void InvertLookSetting::ToggleInvertLook() {
    // Flips the live input value, not the record, so a press always reverses what the player feels
    // now.
    const bool inverted = !GetWorld().Get<Input>().invertLook;
    GetWorld().Get<RecordStore>().SetInt(record_keys::kInvertLook, inverted ? 1 : 0);
    Apply(inverted);
}

void InvertLookSetting::Apply(bool inverted) {
    GetWorld().Get<Input>().invertLook = inverted;
    SetLabelText(label, inverted ? "INVERT LOOK : ON" : "INVERT LOOK : OFF");
}

void InvertLookSetting::Describe(TypeBuilder<InvertLookSetting>& t) {
    t.Field("label", &InvertLookSetting::label).Operation("ToggleInvertLook", &InvertLookSetting::ToggleInvertLook);
}

}  // namespace holdout
