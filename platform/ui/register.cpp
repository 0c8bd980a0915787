/*
 * Adds the UI component types to the registry, ActiveSwitch among them, so that content can name
 * them; a new UI component needs its own line here.
 */
#include "platform/ui/register.h"

#include "platform/core/type_description.h"
#include "platform/ui/active_switch.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace holdout {

void RegisterUiTypes(TypeRegistry& registry) {
    registry.Add<RectTransform>();
    registry.Add<Text>();
    registry.Add<Image>();
    registry.Add<Slider>();
    registry.Add<Button>();
    registry.Add<ActiveSwitch>();
}

}  // namespace holdout
