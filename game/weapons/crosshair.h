#pragma once

#include "game/weapons/held_gun.h"
#include "platform/core/component.h"

namespace holdout {

// The aim mark's arms, on the HUD: they stand apart by the held gun's spread as the view
// shows it, open further for a moment with each shot and close in while aiming. The mark is
// the object mark, whose arms are anchored to the edges of its rectangle: its size sets
// their gap. With no gun held (the bat) the mark keeps its narrowest gap.
class Crosshair : public Component {
public:
    static constexpr const char* kTypeName = "Crosshair";

    ObjectRef mark;               // the aim mark; its RectTransform is sized here
    float armPixels = 13;         // reference pixels: each arm's length
    float minGapPixels = 5;       // reference pixels from the centre to an arm, at least
    float aimedGapPixels = 2;     // the same while aiming
    float shotPixels = 7;         // more gap just after a shot
    float settleSeconds = 0.12f;  // the opening of a shot closes with this time constant, > 0
    float gapPixels = 5;          // the gap shown now, reference pixels

    // The gap the mark heads for now, reference pixels.
    float TargetGap() const;

    void Update() override;

    static void Describe(TypeBuilder<Crosshair>& t);

private:
    ShotWatch shots_;
    float opening_ = 0;  // reference pixels of a shot's opening still left
};

}  // namespace holdout
