/*
 * Registers the held button's name as a configured field for this control.
 */
#include "platform/input/virtual_button.h"

namespace holdout {

void VirtualButton::Describe(TypeBuilder<VirtualButton>& t) {
    t.Field("button", &VirtualButton::button, FieldRole::Configured, "the virtual button held while touched");
}

}  // namespace holdout
