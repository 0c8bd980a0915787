#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clips.h"
#include "platform/audio/sound_category.h"
#include "platform/audio/sound_placement.h"
#include "platform/core/system.h"

namespace holdout {

class World;
class AudioSource;
struct AudioVoice;
class MixerOutput;

// The world's sound: the clips, the listener volume and every source's voices. Sound plays in
// real time: voices advance by the frame's unscaled step at the start of each frame, also while
// the game is paused, and the same way whether or not a device is open, so headless runs and
// tests see exactly what would be heard.
//
// The mix: each voice keeps headroom, its category sets its level, and sounds of the world are
// panned and fade with distance from the main camera, followed each frame as both move. Only
// the nearest enemies are heard in full, a few more quietly and the rest not at all; a clip
// that does not loop, started many times in one frame (a shotgun's pellets), sounds only a
// few times. The device output goes through a limiter, so the sum never clips.
class Audio : public System {
public:
    // Every voice's share of full scale: one voice alone stays under the limiter's ceiling.
    static constexpr float kVoiceHeadroom = 0.8f;
    static constexpr int kEnemyVoicesInFull = 4;  // the nearest enemies
    static constexpr int kEnemyVoicesQuiet = 4;   // the next ones, at kQuietEnemyLevel
    static constexpr float kQuietEnemyLevel = 0.3f;
    static constexpr int kStartsPerClipPerFrame = 2;

    // Silent until UseDevice(true). Clips come from the data folder's sounds/, read on first use.
    explicit Audio(World& world);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Sends sound to an SDL2_mixer device (true) or to the silent output (false). Loops already
    // sounding start over on a new device; one-shots already under way stay unheard. Returns
    // whether sound now goes out through SDL2_mixer.
    bool UseDevice(bool use);
    // "silent", or the SDL audio driver in use ("pulseaudio", "alsa", "dummy", "disk", ...).
    std::string OutputName() const;

    // Replaces the clips with the NAME.wav files of directory; stops every voice first.
    // Returns how many clips were loaded.
    int LoadClips(const std::string& directory);
    // Null for an empty name; an unknown name is null too, with one warning line per name.
    const AudioClip* FindClip(std::string_view name);

    void SetListenerVolume(float volume);  // 0–1, clamped; scales every source
    float ListenerVolume() const { return listenerVolume_; }
    // The main camera as of the frame's start; none (every sound centred) without a camera.
    const std::optional<Listener>& CurrentListener() const { return listener_; }

    void BeginFrame() override;

private:
    friend class AudioSource;
    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, std::string_view clipName, float volumeScale);
    void Stop(AudioSource& source);
    void StartVoice(AudioSource& source, const AudioClip& clip, bool loop, bool oneShot, float volumeScale);
    void EndVoice(AudioVoice& voice);
    void Advance(AudioSource& source, double seconds);
    void FindListener();
    void PlaceSounding();
    void RankEnemyVoices();
    SoundCategory CategoryOf(const AudioSource& source);
    void ApplyGains(AudioSource& source);
    // position: the source's, read only with a listener.
    void ApplyGains(AudioSource& source, SoundCategory category, Vec3 position);

    World& world_;
    std::string clipDirectory_;
    bool clipsLoaded_ = false;
    AudioClips clips_;
    std::set<std::string, std::less<>> warnedClips_;
    float listenerVolume_ = 1;
    std::set<std::string, std::less<>> warnedCategories_;
    std::optional<Listener> listener_;
    std::map<const AudioClip*, int> startsThisFrame_;
    std::vector<AudioSource*> sounding_;  // sources with at least one voice; all live
    // Each sounding source's category and place, read once a frame for the cap and the gains.
    struct Placed {
        AudioSource* source;
        SoundCategory category;
        Vec3 position;
    };
    std::vector<Placed> placed_;
    struct Ranked {
        float distance;
        AudioSource* source;
    };
    std::vector<Ranked> ranked_;  // scratch of RankEnemyVoices, kept to spare allocations
    std::unique_ptr<MixerOutput> device_;
};

}  // namespace holdout
