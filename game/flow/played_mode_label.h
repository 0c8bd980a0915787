#pragma once

#include "platform/core/component.h"

namespace holdout {

// The results screen's title: which mode the shown match was, by the stored "Mode" the screen
// reads its records by ("MODE : SURVIVAL" for 0 or none, "MODE : DEFENSE" otherwise), on its
// own object's label.
class PlayedModeLabel : public Component {
public:
    static constexpr const char* kTypeName = "PlayedModeLabel";

    void Start() override;
};

}  // namespace holdout
