/*
 * Switches the component's own object on and off; Describe registers each operation by name, so
 * that an event list can call it.
 */
#include "platform/ui/active_switch.h"

namespace holdout {

void ActiveSwitch::Show() { GetObject().SetActive(true); }

void ActiveSwitch::Hide() { GetObject().SetActive(false); }

void ActiveSwitch::Toggle() { GetObject().SetActive(!GetObject().ActiveSelf()); }

void ActiveSwitch::Describe(TypeBuilder<ActiveSwitch>& t) {
    t.Operation("Show", &ActiveSwitch::Show)
        .Operation("Hide", &ActiveSwitch::Hide)
        .Operation("Toggle", &ActiveSwitch::Toggle);
}

}  // namespace holdout
