/*
 * Compares on each frame whether the heartbeat should sound with whether it does, and acts only
 * when the two differ.
 */
#include "game/player/low_health_heartbeat.h"

#include "game/player/player_health.h"
#include "platform/audio/audio_source.h"

namespace holdout {

void LowHealthHeartbeat::Update() {
    AudioSource* heartbeat = GetComponent<AudioSource>();
    const PlayerHealth* health = GetObject().GetComponentInParent<PlayerHealth>();
    if (!heartbeat || !health) return;
    bool beating = health->currentHealth > 0 && health->currentHealth < threshold;
    // Without the IsPlaying test, Play would be called every frame. It also starts a clip again
    // that ended while health is still low.
    if (beating && !heartbeat->IsPlaying()) {
        heartbeat->Play();
    } else if (!beating && heartbeat->IsPlaying()) {
        heartbeat->Stop();
    }
}

void LowHealthHeartbeat::Describe(TypeBuilder<LowHealthHeartbeat>& type) {
    type.Field("threshold", &LowHealthHeartbeat::threshold, FieldRole::Configured, "beats below it")
        .Range(0, 100, "health");
}

}  // namespace holdout
