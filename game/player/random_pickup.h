#pragma once

#include "game/player/parachute_pickup.h"

namespace holdout {

// A parachute crate of one of seven outcomes, each as likely: weapon 0, 1, 2 or 3 as a
// weapon crate gives it, 25 health, nothing, or a hit of 25 (12.5 health lost).
class RandomPickup : public ParachutePickup {
public:
    static constexpr const char* kTypeName = "RandomPickup";
    static constexpr int kOutcomes = 7;
    static constexpr float kHealth = 25;  // outcome 4 heals this much, up to full
    static constexpr float kHit = 25;     // outcome 6 is a hit of this value

    ObjectRef player;  // the player found when a weapon was given
    ObjectRef weapon;  // the weapon given
    int a = 0;         // the last outcome drawn, 0-6

    static void Describe(TypeBuilder<RandomPickup>& t);

protected:
    void Effect() override;

private:
    void RandomItem();
};

}  // namespace holdout
