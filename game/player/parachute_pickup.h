#pragma once

#include "platform/core/component.h"

namespace holdout {

// A supply crate that falls under a parachute on a rigid body. The first non-enemy collider
// to enter its trigger volume lands it: the landing effect shows, the parachute and the body
// go, and it stays where it is; enemies pass through a falling crate. The first entry of the
// player takes it, falling or landed: its effect, its sound, the crate vanishes, the pick-up
// effect shows and the object goes 2 seconds later. A crate gives its effect once.
class ParachutePickup : public Component {
public:
    static constexpr const char* kTypeName = "ParachutePickup";
    static constexpr float kTakenSeconds = 2;  // the taken crate's object stays this long

    ObjectRef parashut;   // the parachute, shown while falling
    ObjectRef particle1;  // the landing effect, hidden until the crate lands
    ObjectRef particle2;  // the pick-up effect, hidden until the crate is taken
    bool take = false;    // the player has taken it

    void OnTriggerEnter(Component& otherCollider) override;

    static void Describe(TypeBuilder<ParachutePickup>& t);

protected:
    // What the crate gives the player.
    virtual void Effect() = 0;

private:
    void Land();
};

}  // namespace holdout
