/*
 * Start fetches the object's audio source, gives it the looping clip and keeps the reference,
 * which the one-shot operations then share through one guarded helper. Before Start has run, or on
 * an object with no source, those operations do nothing.
 */
#include "game/enemies/ai_sounds.h"

namespace holdout {

void AISounds::Start() {
    a = GetComponent<AudioSource>();
    AudioSource* source = a.Get();
    if (!source) return;
    source->clip = moveSound;
    source->loop = true;
    source->Play();
}

void AISounds::PlayOnce(const std::string& clip) {
    AudioSource* source = a.Get();
    // PlayOneShot leaves source->clip alone, so a hit or death sound does not interrupt the loop
    // set up in Start.
    if (source && !clip.empty()) source->PlayOneShot(clip);
}

void AISounds::AttackSound() { PlayOnce(attackSound); }

void AISounds::DieSound() { PlayOnce(dieSound); }

void AISounds::DamageSound() { PlayOnce(damageSound); }

// The loop already runs from Start, so a call here changes nothing.
void AISounds::MoveSound() {}

void AISounds::Describe(TypeBuilder<AISounds>& t) {
    t.Field("moveSound", &AISounds::moveSound, FieldRole::Configured, "clip name, looped")
        .Sound()
        .Field("damageSound", &AISounds::damageSound, FieldRole::Configured, "clip name, one-shot")
        .Sound()
        .Field("dieSound", &AISounds::dieSound, FieldRole::Configured, "clip name, one-shot")
        .Sound()
        .Field("attackSound", &AISounds::attackSound, FieldRole::Configured, "clip name, one-shot")
        .Sound()
        .Working("a", &AISounds::a)
        .Operation("AttackSound", &AISounds::AttackSound)
        .Operation("DieSound", &AISounds::DieSound)
        .Operation("DamageSound", &AISounds::DamageSound)
        .Operation("MoveSound", &AISounds::MoveSound);
}

}  // namespace holdout
