#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace holdout {

// One loaded sound: 16-bit mono samples at the file's own rate.
struct AudioClip {
    std::string name;  // the file name without ".wav"
    std::string path;
    int sampleRate = 0;  // Hz
    std::vector<int16_t> samples;

    double Length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Clips by name, read from the NAME.wav files of one directory.
class AudioClips {
public:
    // Replaces the loaded clips with the directory's. A file that is not a 16-bit mono WAV, or a
    // directory that cannot be read, is one warning line. Returns how many clips were loaded.
    int Load(const std::string& directory, Log& log);
    const AudioClip* Find(std::string_view name) const;

private:
    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace holdout
