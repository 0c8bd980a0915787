#pragma once

#include <string_view>

#include "platform/core/world.h"

namespace holdout {

// A button whose click calls the operations listed in onClick, in order.
class Button : public Component {
public:
    static constexpr const char* kTypeName = "Button";

    EventList onClick;  // zero-argument operations of components on scene objects

    // What a tap does: fires onClick, but only while the object is active and this component
    // enabled. Returns whether it fired.
    bool Click();

    static void Describe(TypeBuilder<Button>& t);
};

// The Button of the active object named objectName, or null.
Button* FindButton(const World& world, std::string_view objectName);

}  // namespace holdout
