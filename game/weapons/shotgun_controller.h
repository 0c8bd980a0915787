#pragma once

#include "game/weapons/gun.h"

namespace holdout {

// The pump shotgun "Shotgun": as the firearm, except that a shot is a fixed fan of 15 pellet
// rays of shorter reach with at most one headshot reported, pellets ignore enemy remains, it
// fires once per press, and it loads one shell at a time while the reload button is held. A
// new one holds 8 shells in the magazine and 16 in reserve, fires every 1.08 s (a shell loads
// after fireSpeed / 1.1) and deals 6 a pellet. Its fire timer never goes negative.
class ShotgunController : public Gun {
public:
    static constexpr const char* kTypeName = "ShotgunController";
    static constexpr float kSpread = 0.12f;  // each sideways offset of a pellet, per unit forward

    ShotgunController();

    void Fire() override;
    // Loads one shell, when the timer, the reserve and the magazine allow.
    void Reload() override;

    void Update() override;

    static void Describe(TypeBuilder<ShotgunController>& t);

private:
    void ShowIcon(GameMenu* hud) override;
    void HideIcon(GameMenu& hud) override;
};

}  // namespace holdout
