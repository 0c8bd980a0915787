#pragma once

#include <string>

#include "game/flow/attack_target.h"

namespace holdout {

// The player's health on the 0-100 scale, what enemies chase and strike. Every "ApplyDamage"
// takes half of its value, with a damage sound at most every 0.55 s; the screen's damage tint
// deepens as health falls. The first hit that leaves health at or below zero starts the
// death routine: the view sinks for 1.5 s, then the director of the stored "Mode" (or the
// level director in its arena) ends the match. There is no revival: the latch is never set again.
class PlayerHealth : public AttackTarget {
public:
    static constexpr const char* kTypeName = "PlayerHealth";
    static constexpr float kFullHealth = 100;
    static constexpr float kDamageShare = 0.5f;           // of each hit's value
    static constexpr float kDamageSoundInterval = 0.55f;  // seconds between damage sounds, at least
    static constexpr float kDyingSeconds = 1.5f;          // of frame time before the match ends
    // Each dying frame the view's distance from the feet shrinks by this times the frame's step.
    static constexpr float kCameraSinkRate = 7;

    std::string damageTexture;          // texture over the screen, tinted by the health lost
    std::string damageSound;            // clip played on a hit, at most every 0.55 s
    std::string dieSound;               // clip played once when dying begins
    float currentHealth = kFullHealth;  // 0-100 scale; capped at 100 by healing, unbounded below
    float damageSoundTimer = 0;         // seconds since the last damage sound, counted while dSound
    bool dSound = false;                // a damage sound played less than 0.55 s ago
    bool startPlayerDie = true;         // the death latch: cleared when the death routine begins

    Kind TargetKind() const override { return Kind::Player; }

    // damage is the whole hit; half of it is taken. No check for a death under way.
    void ApplyDamage(float damage);
    // Heals by health, up to 100; touches neither the sound nor the latch.
    void AddHealth(float health);

    void Update() override;  // the damage-sound throttle
    void OnGUI() override;   // the damage tint, also at full health

    // The death sound, the sinking view for 1.5 s, then the end of the match (FindEndingDirector).
    Routine StartPlayerDie();

    static void Describe(TypeBuilder<PlayerHealth>& type);
};

}  // namespace holdout
