#pragma once

#include "platform/core/component.h"

namespace holdout {

// The title screen's way out of the game on the desktop: its quit button ends the program.
class QuitScript : public Component {
public:
    static constexpr const char* kTypeName = "QuitScript";

    void QuitButton();

    static void Describe(TypeBuilder<QuitScript>& t);
};

}  // namespace holdout
