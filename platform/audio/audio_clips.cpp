/*
 * Fills a map of clips from a directory, copying each WAV's samples out of SDL's buffer into
 * memory the clip owns. A file that fails is logged and skipped, and the rest still load.
 */
#include "platform/audio/audio_clips.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace holdout {

namespace {

// Reads a 16-bit mono WAV; on failure returns false with the reason in error.
bool ReadWav(const std::filesystem::path& path, AudioClip& clip, std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    bool usable = format.format == AUDIO_S16SYS && format.channels == 1 && format.freq > 0;
    if (usable) {
        clip.sampleRate = format.freq;
        // length is in bytes, so 1000 bytes give 500 samples; an odd last byte is dropped.
        clip.samples.resize(length / sizeof(int16_t));
        std::memcpy(clip.samples.data(), buffer, clip.samples.size() * sizeof(int16_t));
    } else {
        error = "expected 16-bit mono samples";
    }
    SDL_FreeWAV(buffer);
    return usable;
}

}  // namespace

int AudioClips::Load(const std::string& directory, Log& log) {
    // Emptied before the directory is opened, so a failed load leaves no clips, and pointers from
    // earlier Find calls end here.
    clips_.clear();
    std::error_code failure;
    std::filesystem::directory_iterator entries(directory, failure);
    if (failure) {
        log.Warning("audio: cannot read sound clips from " + directory + ": " + failure.message());
        return 0;
    }
    for (const auto& entry : entries) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".wav") continue;
        AudioClip clip;
        clip.name = path.stem().string();
        clip.path = path.string();
        std::string error;
        if (!ReadWav(path, clip, error)) {
            log.Warning("audio: " + clip.path + ": " + error + "; the clip is left out");
            continue;
        }
        // The key is a separate copy, so the stored clip keeps its own name.
        std::string name = clip.name;
        clips_.insert_or_assign(std::move(name), std::move(clip));
    }
    return static_cast<int>(clips_.size());
}

// Map entries stay in place, so the pointer holds until the next Load.
const AudioClip* AudioClips::Find(std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : &found->second;
}

}  // namespace holdout
