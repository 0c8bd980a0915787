/*
 * Both helpers resolve the reference afresh on each call and test the result, so callers need no
 * check of their own first.
 */
#include "game/flow/ui_objects.h"

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace holdout {

void SetShown(const ObjectRef& object, bool shown) {
    if (Object* o = object.Get()) o->SetActive(shown);
}

void SetLabelText(const ObjectRef& labelObject, std::string text) {
    Object* o = labelObject.Get();
    if (!o) return;
    if (Text* label = o->GetComponent<Text>()) label->text = std::move(text);
}

}  // namespace holdout
