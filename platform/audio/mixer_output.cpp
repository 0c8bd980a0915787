#include "platform/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace holdout {

namespace {

constexpr int kFrequency = 44100;    // Hz; the clips are resampled to it as they load
constexpr int kDeviceChannels = 2;   // stereo
constexpr int kBufferFrames = 1024;  // about 23 ms of latency
constexpr int kMixingChannels = 64;  // voices heard at once; any beyond play silently

bool outputOpen = false;  // the mixer is process-wide

bool OpenMixer() { return Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) == 0; }

}  // namespace

struct MixerOutput::State {
    std::map<std::string, Mix_Chunk*> byPath;  // loaded on first play; null when it failed
    std::vector<bool> taken = std::vector<bool>(kMixingChannels, false);
    std::vector<int> volumes = std::vector<int>(kMixingChannels, -1);
};

std::unique_ptr<MixerOutput> MixerOutput::Open(Log& log) {
    if (outputOpen) {
        log.Warning("audio: the sound device is already taken by another world; this one plays silently");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(std::string("audio: no sound output (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    if (!OpenMixer()) {
        std::string reason = Mix_GetError();
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") != 0 || !OpenMixer()) {
            log.Info("audio: no sound output (" + reason + "); playing silently");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        log.Info("audio: no sound device (" + reason + "); mixing to SDL's dummy driver");
    }
    Mix_AllocateChannels(kMixingChannels);
    outputOpen = true;
    return std::unique_ptr<MixerOutput>(new MixerOutput(SDL_GetCurrentAudioDriver(), log));
}

MixerOutput::MixerOutput(std::string driverName, Log& log)
    : driverName_(std::move(driverName)), log_(log), state_(std::make_unique<State>()) {
    log_.Info("audio: sound output through SDL2_mixer, driver \"" + driverName_ + "\"");
}

MixerOutput::~MixerOutput() {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : state_->byPath) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    outputOpen = false;
}

int MixerOutput::Start(const AudioClip& clip, bool loop, float gain) {
    auto [entry, added] = state_->byPath.try_emplace(clip.path, nullptr);
    if (added) {
        entry->second = Mix_LoadWAV(clip.path.c_str());
        if (!entry->second) log_.Warning("audio: the device cannot load " + clip.path + ": " + Mix_GetError());
    }
    if (!entry->second) return -1;
    auto free = std::find(state_->taken.begin(), state_->taken.end(), false);
    if (free == state_->taken.end()) return -1;
    int channel = static_cast<int>(free - state_->taken.begin());
    SetGain(channel, gain);
    if (Mix_PlayChannel(channel, entry->second, loop ? -1 : 0) < 0) return -1;
    state_->taken[channel] = true;
    return channel;
}

void MixerOutput::SetGain(int channel, float gain) {
    if (channel < 0) return;
    int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (state_->volumes[channel] == volume) return;
    state_->volumes[channel] = volume;
    Mix_Volume(channel, volume);
}

void MixerOutput::Stop(int channel) {
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    state_->taken[channel] = false;
}

}  // namespace holdout
