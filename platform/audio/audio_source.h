#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clips.h"
#include "platform/core/component.h"

namespace holdout {

class Audio;

// One sound under way on a source.
struct AudioVoice {
    const AudioClip* clip = nullptr;
    double position = 0;  // seconds into the clip
    bool loop = false;
    bool oneShot = false;    // from PlayOneShot, layered over the source's own clip
    float volumeScale = 1;   // 0–1, the one-shot's own scale
    float gain = 0;          // the source's share: volume × scale × listener volume, 0 muted
    float level = 0;         // what reaches the output: gain in the mix (category, distance, caps)
    float pan = 0;           // -1 left, 0 centred, 1 right
    bool crowded = false;    // one start too many of its (unlooped) clip in one frame: silent
    int deviceChannel = -1;  // the mixer channel it sounds on, -1 when unheard
};

// A sound emitter on an object. Its own clip plays through Play(); one-shots layer over it.
// A source sounds only while it is active and enabled: disabling it stops every voice. Its
// category sets its level in the mix and whether it sounds from its object's place.
class AudioSource : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    static void Describe(TypeBuilder<AudioSource>& b);

    std::string clip;                // clip name ("footstep", "shot_pistol", ...); empty plays nothing
    float volume = 1;                // 0–1
    std::string category = "world";  // "weapons", "enemies", "player", "world", "music", "menus"
    bool loop = false;               // Play() repeats the clip until stopped; read when Play() starts
    bool playOnAwake = false;        // Play() each time the source is enabled
    bool mute = false;               // silences the voices without stopping them

    // Starts clip from its beginning, replacing this source's own clip; one-shots go on.
    void Play();
    // Plays clipName once over whatever the source plays; volumeScale 0–1.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);
    void Stop();  // every voice, the own clip and the one-shots
    void Mute() { mute = true; }
    void Unmute() { mute = false; }

    bool IsPlaying() const;  // the own clip (not a one-shot) is under way
    const std::vector<AudioVoice>& Voices() const { return voices_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Audio;
    Audio& AudioSystem() const;

    std::vector<AudioVoice> voices_;
    float capLevel_ = 0;  // 0–1, an enemy's share under the cap on enemy voices; 0 until ranked
};

}  // namespace holdout
