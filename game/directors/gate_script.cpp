/*
 * Turns hits on the gate into changes of health, bar, status and sound, and finally into the end
 * of the match. Start keeps the bar's scale and the health, and ApplyDamage measures later changes
 * against these two.
 */
#include "game/directors/gate_script.h"

#include "game/directors/level_defense_script.h"
#include "game/flow/match_status.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace holdout {

void GateScript::Start() {
    if (Object* bar = healthCube.Get()) v3 = bar->localScale;
    h = currentHealth;
}

void GateScript::ApplyDamage(float damage) {
    const float d = damage * 0.5f;
    currentHealth -= d;
    // A gate that started at 0 health has no bar width per health point.
    Object* bar = healthCube.Get();
    // The step is a share of the starting width, so equal hits shrink the bar equally: with h 10,
    // v3.x 2 and damage 4, d is 2, x drops by 2 * (2 / 10) = 0.4, and the status gets 8 / 10.
    if (bar && h != 0) bar->SetLocalScale({bar->localScale.x - d * (v3.x / h), v3.y, v3.z});
    if (MatchStatus* status = GetWorld().FindFirst<MatchStatus>(); status && h != 0) {
        status->ShowGateHealth(currentHealth / h);
    }
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(gateSound);
    if (currentHealth <= 0) {
        GetWorld().GetLog().Info("END");
        if (LevelDefenseScript* director = GetWorld().FindFirst<LevelDefenseScript>()) director->LevelDone();
    }
}

void GateScript::Describe(TypeBuilder<GateScript>& t) {
    t.Field("currentHealth", &GateScript::currentHealth, FieldRole::Configured, "not 0")
        .Range(0, 100, "health")
        .Field("healthCube", &GateScript::healthCube)
        .Field("gateSound", &GateScript::gateSound, FieldRole::Configured, "clip name")
        .Sound()
        .Working("v3", &GateScript::v3, "local scale")
        .Working("h", &GateScript::h)
        .Receiver("ApplyDamage", &GateScript::ApplyDamage);
}

}  // namespace holdout
