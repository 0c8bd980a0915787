/*
 * Walks the names in order; one without a button, or whose click is refused, passes the turn on.
 */
#include "platform/input/menu_buttons.h"

#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace holdout {

bool ClickFirstShown(World& world, const std::vector<std::string>& buttonNames) {
    for (const std::string& name : buttonNames) {
        if (Button* button = FindButton(world, name); button && world.Get<Input>().Click(*button)) return true;
    }
    return false;
}

}  // namespace holdout
