#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace holdout {
namespace {

// SDL's disk driver writes the mixed output (16-bit samples) to a file in real time, so what a
// sound card would have played can be measured.
struct DiskCase {
    const char* name;
    bool mute;
    float listenerVolume;
    bool startBeforeDevice;  // a loop already sounding when the device opens
    bool audible;
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class DiskOutputTest : public ::testing::TestWithParam<DiskCase> {};

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

TEST_P(DiskOutputTest, DeviceReceivesWhatThePlayingStateSays) {
    const DiskCase& c = GetParam();
    std::string file = "/tmp/holdout_audio_disk_" + std::to_string(::getpid()) + "_" + c.name + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        World world;
        world.GetLog().SetEcho(false);
        Audio& audio = world.Add<Audio>();
        auto* source = world.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = c.startBeforeDevice ? "enemy_moan" : "shot_rifle";
        source->loop = c.startBeforeDevice;
        source->mute = c.mute;
        audio.SetListenerVolume(c.listenerVolume);
        if (c.startBeforeDevice) source->Play();
        ASSERT_TRUE(audio.UseDevice(true));
        EXPECT_EQ(audio.OutputName(), "disk");
        if (!c.startBeforeDevice) source->Play();
        ASSERT_EQ(source->Voices().size(), 1u);
        EXPECT_GE(source->Voices()[0].deviceChannel, 0);
        for (int frame = 0; frame < 15; ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            world.Frame(0.02f);
        }
        audio.UseDevice(false);
        EXPECT_EQ(audio.OutputName(), "silent");
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::vector<int16_t> samples = ReadSamples(file);
    std::remove(file.c_str());
    ASSERT_GT(samples.size(), 4096u) << "the disk driver wrote almost nothing to " << file;
    double sum = 0;
    int peak = 0;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    double rms = std::sqrt(sum / samples.size()) / 32768.0;
    if (c.audible) {
        EXPECT_GT(rms, 0.01);
    } else {
        EXPECT_EQ(peak, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskOutputTest,
                         ::testing::Values(DiskCase{"played", false, 1.0f, false, true},
                                           DiskCase{"muted", true, 1.0f, false, false},
                                           DiskCase{"listener_silent", false, 0.0f, false, false},
                                           DiskCase{"loop_before_device", false, 1.0f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace holdout
