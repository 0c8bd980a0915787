#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace holdout {

// What to do when the held gun runs dry, under the crosshair: "RELOAD" while its clip is
// empty and its reserve is not; "NO AMMO" when both are, with the number key and the switch
// button that reach the next weapon still able to fight (a gun with ammunition, or the bat).
class AmmoPrompt : public Component {
public:
    static constexpr const char* kTypeName = "AmmoPrompt";
    static constexpr const char* kReload = "RELOAD";
    static constexpr const char* kNoAmmo = "NO AMMO";

    // The prompt's lines now, first the large one; none when the gun has a loaded clip or
    // no gun is held.
    std::vector<std::string> Lines() const;

    void OnGUI() override;
};

}  // namespace holdout
