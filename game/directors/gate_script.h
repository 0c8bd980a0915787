#pragma once

#include <string>

#include "game/flow/attack_target.h"

namespace holdout {

// The gate the Defense enemies strike. Each "ApplyDamage" takes half the damage off its
// health, shrinks the health bar in proportion, plays the gate sound on the gate's audio
// source, and, at or below zero health, ends the match through the Defense director. There
// is no latch: every later hit ends the match again until the results screen replaces it.
class GateScript : public AttackTarget {
public:
    static constexpr const char* kTypeName = "GateScript";

    float currentHealth = 10;  // health, 0-100 scale; not bounded below
    ObjectRef healthCube;      // the health bar: its local x scale shows the health left
    std::string gateSound;     // clip played once on every hit
    Vec3 v3;                   // the bar's local scale before the first frame
    float h = 0;               // the health before the first frame; the bar's step divides by it

    Kind TargetKind() const override { return Kind::Gate; }
    void Start() override;
    // damage is the enemy's whole hit; the gate takes half of it.
    void ApplyDamage(float damage);

    static void Describe(TypeBuilder<GateScript>& t);
};

}  // namespace holdout
