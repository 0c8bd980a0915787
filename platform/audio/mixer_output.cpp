#include "platform/audio/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/output_limiter.h"
#include "platform/audio/sound_placement.h"

namespace holdout {

namespace {

// The output: 44100 Hz, stereo, 32-bit float samples. Mixing in float lets the voices' sum go
// beyond full scale without being cut, so the limiter sees the true sum and brings it under
// the ceiling before SDL hands it to the device.
constexpr int kFrequency = 44100;     // Hz; the clips are resampled to it as they load
constexpr int kDeviceChannels = 2;    // stereo
constexpr int kBufferFrames = 1024;   // about 23 ms of latency
constexpr int kMixingChannels = 128;  // voices heard at once; any beyond play silently

bool outputOpen = false;  // the mixer is process-wide

// Exactly the format asked for: SDL converts for a device that wants another.
bool OpenMixer() {
    return Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, kDeviceChannels, kBufferFrames, nullptr, 0) == 0;
}

// Runs on the audio thread, after every channel is mixed.
void LimitOutput(void* limiter, Uint8* stream, int bytes) {
    static_cast<OutputLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                                  static_cast<size_t>(bytes) / (sizeof(float) * kDeviceChannels));
}

Uint8 PanByte(float gain) { return static_cast<Uint8>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 255)); }

}  // namespace

struct MixerOutput::State {
    std::map<std::string, Mix_Chunk*> byPath;  // loaded on first play; null when it failed
    std::vector<bool> taken = std::vector<bool>(kMixingChannels, false);
    std::vector<int> volumes = std::vector<int>(kMixingChannels, -1);  // as last set; -1 unknown
    std::vector<int> pans = std::vector<int>(kMixingChannels, -1);     // left << 8 | right; -1 unknown
    OutputLimiter limiter{kDeviceChannels, kFrequency};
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
    Mix_SetPostMix(LimitOutput, &state_->limiter);
    log_.Info("audio: sound output through SDL2_mixer, driver \"" + driverName_ + "\"");
}

MixerOutput::~MixerOutput() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : state_->byPath) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    outputOpen = false;
}

int MixerOutput::Start(const AudioClip& clip, bool loop, float level, float pan) {
    auto [entry, added] = state_->byPath.try_emplace(clip.path, nullptr);
    if (added) {
        entry->second = Mix_LoadWAV(clip.path.c_str());
        if (!entry->second) log_.Warning("audio: the device cannot load " + clip.path + ": " + Mix_GetError());
    }
    if (!entry->second) return -1;
    auto free = std::find(state_->taken.begin(), state_->taken.end(), false);
    if (free == state_->taken.end()) return -1;
    int channel = static_cast<int>(free - state_->taken.begin());
    // The channel is idle, so its pan can be set before the first sample plays.
    state_->volumes[channel] = -1;
    state_->pans[channel] = -1;
    SetLevel(channel, level, pan);
    if (Mix_PlayChannel(channel, entry->second, loop ? -1 : 0) < 0) return -1;
    state_->taken[channel] = true;
    return channel;
}

void MixerOutput::SetLevel(int channel, float level, float pan) {
    if (channel < 0) return;
    int volume = static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (state_->volumes[channel] != volume) {
        state_->volumes[channel] = volume;
        Mix_Volume(channel, volume);
    }
    ChannelGains gains = PanGains(pan);
    Uint8 left = PanByte(gains.left);
    Uint8 right = PanByte(gains.right);
    int packed = left << 8 | right;
    if (state_->pans[channel] != packed) {
        state_->pans[channel] = packed;
        Mix_SetPanning(channel, left, right);  // 255 on both sides takes the panning off
    }
}

void MixerOutput::Stop(int channel) {
    if (channel < 0) return;
    Mix_HaltChannel(channel);  // also takes the channel's panning off
    state_->taken[channel] = false;
}

}  // namespace holdout
