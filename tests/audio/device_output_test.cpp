/*
 * Plays sounds through a real SDL output whose driver writes to a file, then measures that file
 * for loudness, balance and clipping. The order matters: DiskAudio sets the environment before
 * UseDevice(true) opens the output, frames run in real time while the driver writes, and
 * UseDevice(false) closes it before the samples are read. The World lives in an inner scope, so it
 * is gone by then, while DiskAudio outlives it and keeps the file until the measuring is done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "disk_audio.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/output_limiter.h"
#include "platform/core/world.h"
#include "platform/view/camera.h"

namespace holdout {
namespace {

// The name goes into both the output file and the test's own name, so it must be unique and hold
// only letters, digits and underscores. The last field is the expected result, the others are the
// setup.
struct DiskCase {
    const char* name;
    bool mute;
    float listenerVolume;
    bool startBeforeDevice;  // a loop already sounding when the device opens
    bool audible;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class DiskOutputTest : public ::testing::TestWithParam<DiskCase> {};

TEST_P(DiskOutputTest, DeviceReceivesWhatThePlayingStateSays) {
    const DiskCase& c = GetParam();
    DiskAudio disk(c.name);
    {
        World world;
        world.GetLog().SetEcho(false);
        Audio& audio = world.Add<Audio>();
        auto* source = world.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = c.startBeforeDevice ? "enemy_moan" : "shot_rifle";
        // A sound that begins before the device opens has to loop, so that it is certain to be
        // still going when the output takes it over.
        source->loop = c.startBeforeDevice;
        source->mute = c.mute;
        // Mute and volume are settled before anything plays, so the silent cases have no chance to
        // write a few audible samples first.
        audio.SetListenerVolume(c.listenerVolume);
        if (c.startBeforeDevice) source->Play();
        ASSERT_TRUE(audio.UseDevice(true));
        EXPECT_EQ(audio.OutputName(), "disk");
        if (!c.startBeforeDevice) source->Play();
        ASSERT_EQ(source->Voices().size(), 1u);
        // Holds for the muted and zero-volume cases as well: a silent voice still occupies a
        // device channel.
        EXPECT_GE(source->Voices()[0].deviceChannel, 0);
        RunInRealTime(world, 15);
        audio.UseDevice(false);
        EXPECT_EQ(audio.OutputName(), "silent");
    }
    std::vector<float> samples = disk.Samples();
    // 4096 floats are 2048 stereo frames, about 46 ms, while the run lasts at least 300 ms.
    // Without this floor an empty file would pass as silence.
    ASSERT_GT(samples.size(), 4096u) << "the disk driver wrote almost nothing to " << disk.Path();
    OutputLevels levels = Measure(samples);
    if (c.audible) {
        EXPECT_GT(levels.rms, 0.01);
    } else {
        // Silence has to be exact zeros, not merely very quiet.
        EXPECT_EQ(levels.peak, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskOutputTest,
                         ::testing::Values(DiskCase{"played", false, 1.0f, false, true},
                                           DiskCase{"muted", true, 1.0f, false, false},
                                           DiskCase{"listener_silent", false, 0.0f, false, false},
                                           DiskCase{"loop_before_device", false, 1.0f, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A listener at the origin looking along +z, so -x is its left.
Object* AddListener(World& world) {
    Object* eye = world.CreateObject("Eye");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    return eye;
}

// Only sets the source up; the caller starts it with Play once the device is open.
AudioSource& AddSound(World& world, const char* category, const char* clip, Vec3 place, bool loop) {
    Object* object = world.CreateObject("speaker");
    object->SetLocalPosition(place);
    auto* source = object->AddComponent<AudioSource>();
    source->category = category;
    source->clip = clip;
    source->loop = loop;
    return *source;
}

TEST(DiskMix, AnEnemyMoaningToOneSideIsLouderInThatChannel) {
    struct Case {
        const char* name;
        Vec3 place;
        int side;  // -1 louder left, 1 louder right, 0 even
    };
    // All three places are 6 units away, so only the direction differs between the cases.
    const Case cases[] = {{"left", {-6, 0, 0}, -1}, {"right", {6, 0, 0}, 1}, {"ahead", {0, 0, 6}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiskAudio disk(std::string("side_") + c.name);
        {
            World world;
            world.GetLog().SetEcho(false);
            Audio& audio = world.Add<Audio>();
            AddListener(world);
            AudioSource& enemy = AddSound(world, "enemies", "enemy_moan", c.place, true);
            ASSERT_TRUE(audio.UseDevice(true));
            enemy.Play();
            RunInRealTime(world, 15);
            audio.UseDevice(false);
        }
        OutputLevels levels = Measure(disk.Samples());
        std::printf("%s: left %.4f right %.4f\n", c.name, levels.left, levels.right);
        // Comes before the balance checks because two silent channels would have no meaningful
        // ratio.
        ASSERT_GT(levels.rms, 0.005);
        if (c.side < 0) {
            EXPECT_GT(levels.left, 2 * levels.right);
        } else if (c.side > 0) {
            EXPECT_GT(levels.right, 2 * levels.left);
        } else {
            EXPECT_NEAR(levels.left / levels.right, 1.0, 0.02);
        }
    }
}

// Peak of the clip's samples, of full scale.
float ClipPeak(const AudioClip& clip) {
    int peak = 0;
    // Widened to int because the magnitude of -32768 does not fit in int16_t; that sample yields
    // exactly 1.0.
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32768;
}

TEST(DiskMix, EveryGunFiredAtOnceOverAHordeNeverClips) {
    DiskAudio disk("pile_up");
    {
        World world;
        world.GetLog().SetEcho(false);
        Audio& audio = world.Add<Audio>();
        AddListener(world);
        ASSERT_TRUE(audio.UseDevice(true));
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 10; ++i) {
            // x cycles through -1, 0 and 1, which puts the ten enemies on three spots close in
            // front of the listener.
            Vec3 near{static_cast<float>(i % 3) - 1, 0, 1};
            sources.push_back(&AddSound(world, "enemies", "enemy_brute_moan", near, true));
            sources.back()->Play();
        }
        RunInRealTime(world, 2);
        const char* shots[] = {"shot_shotgun", "shot_rifle", "shot_pistol", "shot_smg"};
        for (int round = 0; round < 3; ++round) {
            float sum = 0;  // the loudest the voices could add up to
            // Two of each of the four shots start within the same frame.
            for (int i = 0; i < 2 * 4; ++i) {
                sources.push_back(&AddSound(world, "weapons", shots[i % 4], {}, false));
                sources.back()->Play();
            }
            for (const AudioSource* source : sources) {
                // Adds the peaks as if they all fell on the same instant. Sources of earlier
                // rounds stay in the list and count for as long as they have voices.
                for (const AudioVoice& voice : source->Voices()) sum += voice.level * ClipPeak(*voice.clip);
            }
            // Makes sure the limiter has real work; a mix that stayed below full scale would pass
            // the checks below without testing it.
            ASSERT_GT(sum, 2.0f) << "a pile-up far beyond full scale";
            RunInRealTime(world, 5);
        }
        audio.UseDevice(false);
    }
    OutputLevels levels = Measure(disk.Samples());
    std::printf("peak %.4f rms %.4f\n", levels.peak, levels.rms);
    EXPECT_EQ(levels.fullScale, 0u);
    EXPECT_LE(levels.peak, OutputLimiter::kCeiling);
    // The lower bound catches an output that avoids clipping just by being far too quiet.
    EXPECT_GT(levels.peak, 0.5f * OutputLimiter::kCeiling) << "loud, only not clipped";
}

}  // namespace
}  // namespace holdout
