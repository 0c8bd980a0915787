/*
 * Keeps the player's health, limits how often the hurt sound plays, tints the screen and runs the
 * death. A hit sets dSound, which Update clears after an interval; startPlayerDie is cleared when
 * the death routine begins. That routine spreads its work over frames and ends the match through
 * the director found for the stored mode.
 */
#include "game/player/player_health.h"

#include <algorithm>

#include "game/flow/match_director.h"
#include "game/flow/record_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"
#include "platform/ui/gui.h"
#include "platform/view/camera.h"

namespace holdout {

void PlayerHealth::Describe(TypeBuilder<PlayerHealth>& type) {
    type.Field("damageTexture", &PlayerHealth::damageTexture, FieldRole::Configured, "texture name")
        .Texture()
        .Field("damageSound", &PlayerHealth::damageSound, FieldRole::Configured, "clip name")
        .Sound()
        .Field("dieSound", &PlayerHealth::dieSound, FieldRole::Configured, "clip name")
        .Sound()
        .Field("currentHealth", &PlayerHealth::currentHealth)
        .Range(0, 100, "health")
        .Working("damageSoundTimer", &PlayerHealth::damageSoundTimer)
        .Unit("s")
        .Working("dSound", &PlayerHealth::dSound)
        .Working("startPlayerDie", &PlayerHealth::startPlayerDie)
        .Receiver("ApplyDamage", &PlayerHealth::ApplyDamage)
        .NamedRoutine("StartPlayerDie", &PlayerHealth::StartPlayerDie);
}

void PlayerHealth::ApplyDamage(float damage) {
    // No floor is applied, so health can go below zero; HealthBar clamps its own reading.
    currentHealth -= damage * kDamageShare;
    // Only the sound is held back: a hit that lands while dSound is set still costs health,
    // silently.
    if (!dSound) {
        if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(damageSound);
        dSound = true;
    }
    // The routine clears the latch in its first step, so later lethal hits start nothing.
    if (currentHealth <= 0 && startPlayerDie) StartRoutine("StartPlayerDie");
}

// Only the top is limited: 25 given to a player 10 short of full adds 10.
void PlayerHealth::AddHealth(float health) { currentHealth = std::min(currentHealth + health, kFullHealth); }

void PlayerHealth::Update() {
    if (!dSound) return;
    if (damageSoundTimer < kDamageSoundInterval) {
        damageSoundTimer += GetWorld().DeltaTime();
    } else {
        damageSoundTimer = 0;
        dSound = false;
    }
}

// The tint follows the health lost: alpha 0 at full health, 0.5 at half.
void PlayerHealth::OnGUI() {
    // Not clamped: below zero health the alpha goes past 1, and the renderer holds it there.
    GetWorld().Get<Gui>().DrawTexture(damageTexture, {1, 1, 1, 1 - currentHealth / kFullHealth});
}

Routine PlayerHealth::StartPlayerDie() {
    startPlayerDie = false;
    float elapsed = 0;
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(dieSound);
    while (elapsed < kDyingSeconds) {
        const float dt = GetWorld().DeltaTime();
        elapsed += dt;
        // The view sinks toward its parent's origin, the player's feet.
        if (Camera* camera = MainCamera(GetWorld())) {
            Object& view = camera->GetObject();
            // Each step starts from the present position and covers a share of what is left, so
            // the sinking slows as it nears the origin.
            view.SetLocalPosition(Slerp(view.localPosition, Vec3::Zero(), kCameraSinkRate * dt));
        }
        // Hands control back until the next frame; without it the loop would run through the whole
        // death within one frame.
        co_await NextFrame{};
    }
    // Survival is the fallback when the records hold no mode.
    const int mode = GetWorld().Get<RecordStore>().GetInt(record_keys::kMode, record_keys::kModeSurvival);
    if (MatchDirector* director = FindEndingDirector(GetWorld(), mode)) director->EndMatch();
}

}  // namespace holdout
