#pragma once

#include <string>

#include "platform/core/world.h"

namespace holdout {

// An on-screen control: holds its virtual button while a finger rests on its object's layout
// rectangle. Hiding the object (deactivating it) takes
// the control off the screen.
class VirtualButton : public Component {
public:
    static constexpr const char* kTypeName = "VirtualButton";

    std::string button;  // the virtual button held, as the game names it

    static void Describe(TypeBuilder<VirtualButton>& t);
};

}  // namespace holdout
