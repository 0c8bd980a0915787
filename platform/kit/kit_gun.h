#pragma once

#include "platform/core/component.h"

namespace holdout {

// The first-person shooter kit's gun. The game's own weapons do the shooting; what the game
// reads of this one is its clip counter, which enemies raise on a kill.
class KitGun : public Component {
public:
    static constexpr const char* kTypeName = "KitGun";

    int clips = 0;  // clips held, 0–10 as the HUD shows it ("N / 10")

    static void Describe(TypeBuilder<KitGun>& t);
};

}  // namespace holdout
