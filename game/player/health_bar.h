#pragma once

#include <string>

#include "platform/core/component.h"

namespace holdout {

// The player's health on the HUD, beside PlayerHealth on the player: a bar and its number in
// the bottom-left corner, with the part just lost fading out behind the bar after a strike.
// Below lowHealth a red pulse beats at the screen's edges every beatSeconds of game time,
// in time with the heartbeat that LowHealthHeartbeat plays. The damage tint of PlayerHealth
// stays as it is.
class HealthBar : public Component {
public:
    static constexpr const char* kTypeName = "HealthBar";

    float lowHealth = 30;       // health, 0-100: below it the pulse beats
    float beatSeconds = 0.75f;  // seconds between beats, > 0: the heartbeat clip's 80 a minute
    float lostHealth = 100;     // where the fading part lost in the latest strikes ends

    // Whether the pulse beats now.
    bool Pulsing() const;

    void Update() override;
    void OnGUI() override;

    static void Describe(TypeBuilder<HealthBar>& t);

private:
    float Health() const;

    float beat_ = 0;           // seconds into the current beat
    float shownHealth_ = 100;  // health at the last frame
    float lostHeld_ = 0;       // seconds the lost part still waits before it fades
};

}  // namespace holdout
