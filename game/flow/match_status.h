#pragma once

#include "platform/core/component.h"

namespace holdout {

// What a desktop player looks for beside the score: the wave reached and the time survived
// (Survival), the gate's health (Defense). Like the rest of the HUD it is passive about the
// match: the directors and the gate call it when what it shows changes. Only the clock is
// its own, counted in game time, so a pause stops it.
class MatchStatus : public Component {
public:
    static constexpr const char* kTypeName = "MatchStatus";

    ObjectRef waveText;      // label "WAVE : n", hidden until the first wave; may be none
    ObjectRef timeText;      // label "TIME : m:ss"; may be none
    ObjectRef gateBar;       // an image whose width shows the gate's health left; may be none
    float timeSurvived = 0;  // seconds of game time since the arena began

    void Start() override;
    void Update() override;
    void ShowWave(int wave);
    // fraction: the gate's health left over its starting health, 0-1.
    void ShowGateHealth(float fraction);

    static void Describe(TypeBuilder<MatchStatus>& t);

private:
    void ShowTime();

    int shownSeconds_ = -1;
    float gateBarWidth_ = -1;  // pixels at full health; read from the bar at its first change
};

}  // namespace holdout
