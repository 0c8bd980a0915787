#pragma once

#include "platform/core/world.h"

namespace holdout {

// Shows and hides its own object, so a button's onClick can open or close a panel beside the
// operations it calls. It works while its object is inactive: that is what Show is for.
class ActiveSwitch : public Component {
public:
    static constexpr const char* kTypeName = "ActiveSwitch";

    void Show();
    void Hide();
    void Toggle();

    static void Describe(TypeBuilder<ActiveSwitch>& t);
};

}  // namespace holdout
