#pragma once

#include <string>

#include "platform/core/handle.h"

namespace holdout {

// Shows (activates) or hides (deactivates) the referenced object; nothing when it is absent.
void SetShown(const ObjectRef& object, bool shown);
// Sets the text of the label on the referenced object; nothing when either is absent.
void SetLabelText(const ObjectRef& labelObject, std::string text);

}  // namespace holdout
