/*
 * Writes the title once, in Start, so a later change of the stored mode does not show; an object
 * without a Text is left alone.
 */
#include "game/flow/played_mode_label.h"

#include "game/flow/record_keys.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"
#include "platform/ui/text.h"

namespace holdout {

void PlayedModeLabel::Start() {
    const int mode = GetWorld().Get<RecordStore>().GetInt(record_keys::kMode, record_keys::kModeSurvival);
    if (Text* label = GetComponent<Text>()) {
        label->text = mode == record_keys::kModeSurvival ? "MODE : SURVIVAL" : "MODE : DEFENSE";
    }
}

}  // namespace holdout
