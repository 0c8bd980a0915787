/*
 * Moves the voices of every sounding source forward and works out how loud and from where each is
 * heard. Starting a sound finds its clip, adds a voice to the source, lists the source in
 * sounding_ and sets its gains before a device channel is asked for. Each frame advances the
 * voices, drops sources left with none, takes the camera as listener, ranks the enemies and only
 * then sets the gains, which read both the listener and the ranks. A device adds just a channel
 * number to a voice; the timing never depends on it.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer_output.h"
#include "platform/core/data_folder.h"
#include "platform/core/prefetch.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

constexpr size_t kSourcesAhead = 8;
constexpr size_t kVoicesAhead = 4;  // once the source itself is in

// Into 0–1; anything that is not a number counts as 0.
float UnitRange(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

Audio::Audio(World& world) : world_(world), clipDirectory_(DataFolder() + "/sounds") {}

// Defined here because the header only declares MixerOutput, and unique_ptr needs the whole type
// to delete it.
Audio::~Audio() = default;

bool Audio::UseDevice(bool use) {
    if (use == (device_ != nullptr)) return use;
    // Channel numbers mean nothing to another device, so each voice gives up its own before
    // device_ is replaced.
    for (AudioSource* source : sounding_) {
        for (AudioVoice& voice : source->voices_) {
            if (device_) device_->Stop(voice.deviceChannel);
            voice.deviceChannel = -1;
        }
    }
    device_ = use ? MixerOutput::Open(world_.GetLog()) : nullptr;
    if (!device_) return false;
    for (AudioSource* source : sounding_) {
        for (AudioVoice& voice : source->voices_) {
            if (voice.loop) voice.deviceChannel = device_->Start(*voice.clip, true, voice.level, voice.pan);
        }
    }
    return true;
}

std::string Audio::OutputName() const { return device_ ? device_->DriverName() : "silent"; }

// Voices point into clips_, which Load empties, so they must end first. Stop takes its source out
// of sounding_, and that is what ends the loop.
int Audio::LoadClips(const std::string& directory) {
    while (!sounding_.empty()) Stop(*sounding_.back());
    clipDirectory_ = directory;
    clipsLoaded_ = true;
    warnedClips_.clear();
    return clips_.Load(directory, world_.GetLog());
}

const AudioClip* Audio::FindClip(std::string_view name) {
    if (name.empty()) return nullptr;
    // LoadClips sets clipsLoaded_ even when the directory cannot be read, so a failed load is not
    // tried again at the next lookup.
    if (!clipsLoaded_) LoadClips(clipDirectory_);
    if (const AudioClip* clip = clips_.Find(name)) return clip;
    if (warnedClips_.insert(std::string(name)).second) {
        world_.GetLog().Warning("audio: unknown clip '" + Printable(name) + "' in " + clipDirectory_ +
                                "; it plays nothing");
    }
    return nullptr;
}

void Audio::SetListenerVolume(float volume) {
    listenerVolume_ = UnitRange(volume);
    for (AudioSource* source : sounding_) ApplyGains(*source);
}

void Audio::BeginFrame() {
    double step = world_.UnscaledDeltaTime();
    for (size_t i = 0; i < sounding_.size(); ++i) {
        // Among many enemies each source and its voices are seldom in the cache at their turn.
        PrefetchAhead(sounding_, i, kSourcesAhead);
        // Finding the voices means reading the source itself, hence the shorter distance: at i = 4
        // this reads source 8, which was requested at i = 0.
        if (i + kVoicesAhead < sounding_.size()) Prefetch(sounding_[i + kVoicesAhead]->voices_.data());
        Advance(*sounding_[i], step);
    }
    // Waits until the loop is done, as erasing inside it would shift the sources still to come.
    std::erase_if(sounding_, [](const AudioSource* s) { return s->voices_.empty(); });
    startsThisFrame_.clear();
    FindListener();
    PlaceSounding();
    RankEnemyVoices();
    for (const Placed& placed : placed_) ApplyGains(*placed.source, placed.category, placed.position);
}

void Audio::Play(AudioSource& source) {
    // A source has at most one voice that is not a one-shot, because the old one goes before a new
    // one starts. It goes even when the source is inactive or the clip unknown, so a Play that
    // finds nothing still ends the earlier clip.
    auto own = std::find_if(source.voices_.begin(), source.voices_.end(),
                            [](const AudioVoice& v) { return !v.oneShot; });
    if (own != source.voices_.end()) {
        EndVoice(*own);
        source.voices_.erase(own);
    }
    const AudioClip* clip = source.IsActiveAndEnabled() ? FindClip(source.clip) : nullptr;
    if (clip) {
        StartVoice(source, *clip, source.loop, false, 1);
    } else if (source.voices_.empty()) {
        // Keeps the rule that a listed source has at least one voice.
        std::erase(sounding_, &source);
    }
}

void Audio::PlayOneShot(AudioSource& source, std::string_view clipName, float volumeScale) {
    if (!source.IsActiveAndEnabled()) return;
    if (const AudioClip* clip = FindClip(clipName)) {
        StartVoice(source, *clip, false, true, UnitRange(volumeScale));
    }
}

void Audio::Stop(AudioSource& source) {
    for (AudioVoice& voice : source.voices_) EndVoice(voice);
    source.voices_.clear();
    std::erase(sounding_, &source);
}

void Audio::StartVoice(AudioSource& source, const AudioClip& clip, bool loop, bool oneShot, float volumeScale) {
    // The own clip first, so the list reads the way the source plays it.
    auto at = oneShot ? source.voices_.end() : source.voices_.begin();
    AudioVoice& voice = *source.voices_.insert(at, AudioVoice{&clip, 0, loop, oneShot, volumeScale});
    // Loops are few and long; the cap on enemy voices keeps theirs in hand.
    voice.crowded = !loop && ++startsThisFrame_[&clip] > kStartsPerClipPerFrame;
    if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.push_back(&source);
    ApplyGains(source);
    // Start needs the level and pan that ApplyGains has just set. When one clip starts three times
    // in a frame, the third brings the count to 3, above the limit of 2: that voice gets no
    // channel, yet advances and ends like the others.
    if (device_ && !voice.crowded) voice.deviceChannel = device_->Start(clip, loop, voice.level, voice.pan);
}

void Audio::EndVoice(AudioVoice& voice) {
    if (device_) device_->Stop(voice.deviceChannel);
    voice.deviceChannel = -1;
}

void Audio::Advance(AudioSource& source, double seconds) {
    std::vector<AudioVoice>& voices = source.voices_;
    for (size_t i = 0; i < voices.size();) {
        AudioVoice& voice = voices[i];
        voice.position += seconds;
        double length = voice.clip->Length();
        if (voice.position < length) {
            ++i;
        } else if (voice.loop && length > 0) {
            // Carries the overshoot into the next round: a 2 s loop at 1.9 s, advanced by 0.25 s,
            // goes on from 0.15 s.
            voice.position = std::fmod(voice.position, length);
            ++i;
        } else {
            // The next voice slides into this slot, so i stays. A looped clip of length 0 ends
            // here too, which keeps a zero divisor out of fmod.
            EndVoice(voice);
            voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Audio::FindListener() {
    const Camera* camera = MainCamera(world_);
    if (!camera) {
        listener_.reset();
        return;
    }
    const Object& eye = camera->GetObject();
    listener_ = Listener{eye.Position(), eye.Forward(), eye.Right()};
}

void Audio::PlaceSounding() {
    // Stop removes a source from sounding_ but not from here, so these pointers hold only within
    // the BeginFrame that filled them.
    placed_.clear();
    for (AudioSource* source : sounding_) {
        placed_.push_back({source, CategoryOf(*source), listener_ ? source->GetObject().Position() : Vec3{}});
    }
}

void Audio::RankEnemyVoices() {
    std::vector<Ranked>& enemies = ranked_;
    enemies.clear();
    for (const Placed& placed : placed_) {
        if (placed.category != SoundCategory::Enemies) continue;
        float distance = listener_ ? Distance(listener_->position, placed.position) : 0.0f;
        enemies.push_back({distance, placed.source});
    }
    auto nearer = [](const Ranked& a, const Ranked& b) { return a.distance < b.distance; };
    auto cut = [&](size_t count) {
        return enemies.begin() + static_cast<std::ptrdiff_t>(std::min(count, enemies.size()));
    };
    const size_t inFull = kEnemyVoicesInFull;
    const size_t heard = inFull + kEnemyVoicesQuiet;
    // Two partial sorts are enough, as order inside a group does not matter. Of 10 enemies, the
    // first call brings the nearest 8 to the front and the second the nearest 4 of those: four get
    // 1, four 0.3 and two 0. With 3 enemies both cuts fall at the end and all get 1. Sources are
    // counted, not their voices.
    std::nth_element(enemies.begin(), cut(heard), enemies.end(), nearer);
    std::nth_element(enemies.begin(), cut(inFull), cut(heard), nearer);
    for (size_t i = 0; i < enemies.size(); ++i) {
        enemies[i].source->capLevel_ = i < inFull ? 1.0f : i < heard ? kQuietEnemyLevel : 0.0f;
    }
}

SoundCategory Audio::CategoryOf(const AudioSource& source) {
    if (std::optional<SoundCategory> category = ParseSoundCategory(source.category)) return *category;
    // This runs for each sounding source in every frame; the set keeps a misspelt category from
    // filling the log.
    if (warnedCategories_.insert(source.category).second) {
        world_.GetLog().Warning("audio: unknown sound category '" + Printable(source.category) + "' on " +
                                Printable(source.GetObject().name) +
                                "; expected weapons, enemies, player, world, music or menus; it plays as world");
    }
    return SoundCategory::World;
}

void Audio::ApplyGains(AudioSource& source) {
    const SoundCategory category = CategoryOf(source);
    ApplyGains(source, category, listener_ ? source.GetObject().Position() : Vec3{});
}

void Audio::ApplyGains(AudioSource& source, SoundCategory category, Vec3 position) {
    float base = source.mute ? 0.0f : UnitRange(source.volume) * listenerVolume_;
    Placement placement;
    if (IsPositional(category) && listener_) placement = PlaceSound(*listener_, position);
    float mix = kVoiceHeadroom * CategoryLevel(category) * placement.attenuation;
    // capLevel_ changes only in the ranking, so an enemy's very first sound starts at 0 and can be
    // heard from the next BeginFrame on.
    if (category == SoundCategory::Enemies) mix *= source.capLevel_;
    for (AudioVoice& voice : source.voices_) {
        // With volume 0.5 and listener volume 0.8, base is 0.4, and a one-shot scaled by 0.5 has
        // gain 0.2. If category level and attenuation are both 1, its level is 0.16, or 0.048 for
        // an enemy in the quiet group.
        voice.gain = base * voice.volumeScale;
        voice.level = voice.crowded ? 0.0f : voice.gain * mix;
        voice.pan = placement.pan;
        if (device_) device_->SetLevel(voice.deviceChannel, voice.level, voice.pan);
    }
}

}  // namespace holdout
