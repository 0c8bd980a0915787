#pragma once

#include "platform/core/component.h"

namespace holdout {

// How an enemy shows the player a blow, through its event lists. Listed on onHit, Flinch
// tips its body back from the player for flinchSeconds and marks the hit at the crosshair;
// listed on onDie, Fall marks the kill and raises the enemy's score over it ("+25"). The body
// is the enemy's first child, the object its animator moves: only its rotation is touched,
// which no chase or attack clip keys, and only while the enemy lives.
class HitReaction : public Component {
public:
    static constexpr const char* kTypeName = "HitReaction";

    float flinchDegrees = 9;      // how far the body tips back
    float flinchSeconds = 0.22f;  // the whole flinch, tipping back in its first fifth, > 0
    float headHeight = 1.9f;      // units over the enemy's feet where marks and points show

    void Flinch();
    void Fall();

    void Update() override;

    static void Describe(TypeBuilder<HitReaction>& t);

private:
    Object* Body() const;
    void Settle();

    float flinchAge_ = -1;  // seconds into the flinch; below 0 none
    Quat rest_;             // the body's rotation before the flinch
    Quat tipped_;           // and at its farthest
};

}  // namespace holdout
