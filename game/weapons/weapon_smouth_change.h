#pragma once

#include "platform/core/component.h"

namespace holdout {

// The switch motion of the weapon holder: it drops out of view and comes back up, with its
// sway (WeaponSmouth1) off meanwhile. A new switch takes over a motion under way, so every
// switch ends with the holder at rest and its sway on.
class WeaponSmouthChange : public Component {
public:
    static constexpr const char* kTypeName = "WeaponSmouthChange";

    float tSpeed = 5;  // units per second, > 0

    // Starts MoveDown, ending any motion under way first.
    void WSmouthChange();

    // Lowers the holder to a local height of -0.5, then starts MoveUp.
    Routine MoveDown();
    // Raises it to -0.1, then snaps it to the origin and turns the sway back on.
    Routine MoveUp();

    static void Describe(TypeBuilder<WeaponSmouthChange>& t);

private:
    void SetSwayEnabled(bool enabled);

    RoutineHandle motion_;  // the MoveDown or MoveUp under way
};

}  // namespace holdout
