#pragma once

#include "platform/core/world.h"

namespace holdout {

// The on-screen walking stick, drawn as a ring filling its object's layout rectangle, so
// moving or sizing the object moves and sizes the stick. A finger that comes down within
// reach ring radii of its centre works the bindings' stick axes, centred where it came
// down, fully deflected one ring radius away. Without one in the scene the touch source keeps
// its own stick area.
class TouchStick : public Component {
public:
    static constexpr const char* kTypeName = "TouchStick";

    float reach = 1.5f;  // ring radii from the centre that a finger may come down within, >= 1

    static void Describe(TypeBuilder<TouchStick>& t);
};

}  // namespace holdout
