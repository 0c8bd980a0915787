/*
 * Gives content and game code the controls of a sound source, while the world's Audio system does
 * the work on the voices stored here. Enabling and disabling the component drive the same Play and
 * Stop that callers use.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/world.h"

namespace holdout {

void AudioSource::Describe(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip, FieldRole::Configured,
            "clip name, as generated: \"footstep\", \"music_title\", ...")
        .Sound()
        .Field("volume", &AudioSource::volume)
        .Range(0, 1, "fraction")
        .Field("category", &AudioSource::category, FieldRole::Configured,
               "\"weapons\", \"enemies\", \"player\", \"world\", \"music\" or \"menus\"; enemies and world "
               "sound from where the object is, the rest centred")
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Mute", &AudioSource::Mute)
        .Operation("Unmute", &AudioSource::Unmute);
}

Audio& AudioSource::AudioSystem() const { return GetWorld().Get<Audio>(); }

void AudioSource::Play() { AudioSystem().Play(*this); }

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    AudioSystem().PlayOneShot(*this, clipName, volumeScale);
}

void AudioSource::Stop() {
    // Without voices the source is not in Audio's list, so there is nothing to undo.
    if (!voices_.empty()) AudioSystem().Stop(*this);
}

bool AudioSource::IsPlaying() const {
    // A voice silenced by mute or by the per-frame start limit still counts, since only its
    // presence is checked.
    return std::any_of(voices_.begin(), voices_.end(), [](const AudioVoice& v) { return !v.oneShot; });
}

void AudioSource::OnEnable() {
    // Audio starts the clip only if the source already reports itself active and enabled at this
    // point.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace holdout
