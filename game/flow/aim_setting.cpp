/*
 * Start reads the stored choice and a toggle writes the new one; both end in Apply, which keeps
 * the field and the label in step.
 */
#include "game/flow/aim_setting.h"

#include "game/flow/record_keys.h"
#include "game/flow/ui_objects.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"

namespace holdout {

// With nothing stored the default 0 means toggle; any other number counts as hold.
void AimSetting::Start() { Apply(GetWorld().Get<RecordStore>().GetInt(record_keys::kHoldToAim, 0) != 0); }

void AimSetting::ToggleHoldToAim() {
    const bool hold = !holdToAim;
    GetWorld().Get<RecordStore>().SetInt(record_keys::kHoldToAim, hold ? 1 : 0);
    Apply(hold);
}

void AimSetting::Apply(bool hold) {
    holdToAim = hold;
    SetLabelText(label, hold ? "AIM : HOLD" : "AIM : TOGGLE");
}

void AimSetting::Describe(TypeBuilder<AimSetting>& t) {
    t.Field("label", &AimSetting::label)
        .Working("holdToAim", &AimSetting::holdToAim)
        .Operation("ToggleHoldToAim", &AimSetting::ToggleHoldToAim);
}

}  // namespace holdout
