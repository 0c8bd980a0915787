#include "platform/input/register.h"

#include "platform/core/type_description.h"
#include "platform/input/virtual_button.h"

namespace holdout {

void RegisterInputTypes(TypeRegistry& registry) { registry.Add<VirtualButton>(); }

}  // namespace holdout
