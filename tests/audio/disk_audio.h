#pragma once

// SDL's disk audio driver writes the mixed output to a file in real time, so what a sound card
// would have played can be measured: 44100 Hz, stereo, 32-bit float samples.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/world.h"

namespace holdout {

// Points SDL's audio at a file of its own for as long as it lives.
class DiskAudio {
public:
    explicit DiskAudio(const std::string& name)
        : path_("/tmp/holdout_audio_disk_" + std::to_string(::getpid()) + "_" + name + ".raw") {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    }
    ~DiskAudio() {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::remove(path_.c_str());
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    const std::string& Path() const { return path_; }
    // Interleaved left, right; read once the device is closed.
    std::vector<float> Samples() const {
        std::ifstream file(path_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

private:
    std::string path_;
};

// Frames of 20 ms, each after 20 ms of real time, as the device plays.
inline void RunInRealTime(World& world, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        world.Frame(0.02f);
    }
}

struct OutputLevels {
    double rms = 0, left = 0, right = 0;  // of full scale
    float peak = 0;
    size_t fullScale = 0;  // samples that 16 bits would hold only clipped
};

inline OutputLevels Measure(const std::vector<float>& samples) {
    OutputLevels levels;
    double energy[2] = {0, 0};
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i];
        energy[i % 2] += static_cast<double>(s) * s;
        levels.peak = std::max(levels.peak, std::abs(s));
        levels.fullScale += std::abs(s) >= 32767.0f / 32768.0f;
    }
    const double frames = static_cast<double>(std::max<size_t>(samples.size() / 2, 1));
    levels.left = std::sqrt(energy[0] / frames);
    levels.right = std::sqrt(energy[1] / frames);
    levels.rms = std::sqrt((energy[0] + energy[1]) / (2 * frames));
    return levels;
}

}  // namespace holdout
