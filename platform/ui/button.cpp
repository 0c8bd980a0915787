/*
 * Fires a button's event when it is clicked, and looks buttons up by object name.
 */
#include "platform/ui/button.h"

namespace holdout {

bool Button::Click() {
    if (!IsActiveAndEnabled()) return false;
    onClick.Fire();
    return true;
}

Button* FindButton(const World& world, std::string_view objectName) {
    Object* object = world.Find(objectName);
    // Null also when the object exists but has no Button.
    return object ? object->GetComponent<Button>() : nullptr;
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick, FieldRole::Configured, "operations called on a click, in order");
}

}  // namespace holdout
