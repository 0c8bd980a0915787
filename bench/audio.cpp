// Cost of the positional sound update for 50 voices in one frame, with a device open on SDL's
// dummy driver: the audio system's frame start (the listener from the main camera, the enemies
// ranked for their cap, each voice placed and levelled, the mixer told what changed) beside the
// same placement and the same mixer calls made directly on SDL2_mixer. Every source and the
// listener move between frames, so every voice's pan and level change each time.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_category.h"
#include "platform/audio/sound_placement.h"
#include "platform/core/world.h"
#include "platform/view/camera.h"

namespace holdout::bench {
namespace {

constexpr int kVoices = 50;
constexpr int kEnemies = 30;  // the rest are sounds of the world
constexpr float kRadius = 12;
constexpr float kTurnPerFrame = 0.05f;  // radians

// Where voice i is in frame n: on a circle round the listener, all turning.
Vec3 PlaceOf(int i, long frame) {
    float angle = 6.2831853f * static_cast<float>(i) / kVoices + kTurnPerFrame * static_cast<float>(frame);
    float radius = kRadius * (0.3f + 0.7f * static_cast<float>(i % 10) / 10);
    return {radius * std::cos(angle), 0, radius * std::sin(angle)};
}
Quat ListenerTurn(long frame) { return Quat::Euler(0, 3 * static_cast<float>(frame % 120), 0); }

void PositionalUpdateThroughTheAudioSystem(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    world.GetLog().SetEcho(false);
    Audio& audio = world.Add<Audio>();
    Object* eye = world.CreateObject("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    if (!audio.UseDevice(true)) {
        state.SkipWithError("no sound device");
        return;
    }
    std::vector<Object*> speakers;
    for (int i = 0; i < kVoices; ++i) {
        Object* speaker = world.CreateObject("speaker");
        auto* source = speaker->AddComponent<AudioSource>();
        source->category = i < kEnemies ? "enemies" : "world";
        source->clip = "enemy_moan";
        source->loop = true;
        source->Play();
        speakers.push_back(speaker);
    }
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kVoices; ++i) speakers[i]->SetLocalPosition(PlaceOf(i, frame));
        eye->SetLocalRotation(ListenerTurn(frame));
        audio.BeginFrame();
    }
    state.SetItemsProcessed(state.iterations() * kVoices);
    audio.UseDevice(false);
}
BENCHMARK(PositionalUpdateThroughTheAudioSystem);

void PositionalUpdateDirectlyOnTheMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;  // only to find the clip where the audio system would
    world.GetLog().SetEcho(false);
    const AudioClip* clip = world.Add<Audio>().FindClip("enemy_moan");
    if (!clip || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        state.SkipWithError("no sound device");
        return;
    }
    Mix_AllocateChannels(kVoices);
    Mix_Chunk* chunk = Mix_LoadWAV(clip->path.c_str());
    for (int i = 0; i < kVoices; ++i) Mix_PlayChannel(i, chunk, -1);
    const float volume = 1;
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        Quat turn = ListenerTurn(frame);
        Listener listener{{}, turn * Vec3::Forward(), turn * Vec3::Right()};
        for (int i = 0; i < kVoices; ++i) {
            SoundCategory category = i < kEnemies ? SoundCategory::Enemies : SoundCategory::World;
            Placement placement = PlaceSound(listener, PlaceOf(i, frame));
            float level = volume * Audio::kVoiceHeadroom * CategoryLevel(category) * placement.attenuation;
            ChannelGains gains = PanGains(placement.pan);
            Mix_Volume(i, static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
            Mix_SetPanning(i, static_cast<Uint8>(std::lround(gains.left * 255)),
                           static_cast<Uint8>(std::lround(gains.right * 255)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kVoices);
    Mix_HaltChannel(-1);
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(PositionalUpdateDirectlyOnTheMixer);

}  // namespace
}  // namespace holdout::bench

BENCHMARK_MAIN();
