/*
 * Checks the generated sound files against the list written beside them, and the loader against a
 * folder holding things that are not clips. The first test loads HOLDOUT_SOUND_DIR with AudioClips
 * and compares each clip's rate, length, loudness and ending with its declared entry. The second
 * builds a temporary folder, loads it, deletes it and loads again with the same AudioClips and
 * Log, so its later counts build on the earlier ones.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clips.h"

namespace holdout {
namespace {

// What the generator says it wrote: one "name seconds loop" line per clip.
struct DeclaredClip {
    std::string name;
    double seconds = 0;
    bool loop = false;
};

std::vector<DeclaredClip> ReadDeclaredClips() {
    std::ifstream file(std::string(HOLDOUT_SOUND_DIR) + "/clips.txt");
    std::vector<DeclaredClip> clips;
    DeclaredClip clip;
    int loop = 0;
    // Stops at the first entry that does not parse, so a malformed line drops all that follow. A
    // missing file gives an empty list, which the caller must reject.
    while (file >> clip.name >> clip.seconds >> loop) {
        clip.loop = loop != 0;
        clips.push_back(clip);
    }
    return clips;
}

double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    // The samples must not be empty, since the mean divides by their count.
    return std::sqrt(sum / samples.size()) / 32768.0;
}

int Step(const std::vector<int16_t>& samples, size_t from, size_t to) {
    // Widened to int first: from 32767 to -32768 is a step of 65535, too big for int16_t.
    return std::abs(static_cast<int>(samples[to]) - static_cast<int>(samples[from]));
}

TEST(GeneratedClipsTest, EveryDeclaredClipIsRealSoundOfItsLength) {
    std::vector<DeclaredClip> declared = ReadDeclaredClips();
    ASSERT_FALSE(declared.empty()) << "no clips.txt in " << HOLDOUT_SOUND_DIR;
    Log log;
    log.SetEcho(false);
    AudioClips clips;
    // Equality works both ways: a declared clip that fails to load and an extra file nobody
    // declared both show up here.
    EXPECT_EQ(clips.Load(HOLDOUT_SOUND_DIR, log), static_cast<int>(declared.size()));
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);

    for (const DeclaredClip& d : declared) {
        SCOPED_TRACE(d.name);
        const AudioClip* clip = clips.Find(d.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->sampleRate == 22050 || clip->sampleRate == 44100) << clip->sampleRate;
        // Allows one sample of rounding, about 0.045 ms at 22050 Hz.
        EXPECT_NEAR(clip->Length(), d.seconds, 1.0 / clip->sampleRate);
        EXPECT_GT(Rms(clip->samples), 0.02);
        size_t clipped = 0;
        for (int16_t s : clip->samples) clipped += (s >= 32767 || s <= -32767);
        EXPECT_EQ(clipped, 0u);

        const std::vector<int16_t>& s = clip->samples;
        if (d.loop) {
            // The step from the last sample back to the first is no bigger than any step inside.
            int largest = 0;
            for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, Step(s, i - 1, i));
            // A bigger jump at the seam would be heard as a click on every repeat.
            EXPECT_LE(Step(s, s.size() - 1, 0), largest);
        } else {
            // 100 is about 0.3% of full scale.
            EXPECT_LT(std::abs(s.back()), 100) << "a one-shot ends in silence";
        }
    }
}

TEST(GeneratedClipsTest, FilesThatAreNotClipsAreOneWarningEach) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("holdout_audio_clips_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(HOLDOUT_SOUND_DIR) / "footstep.wav", dir / "footstep.wav");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir / "broken.wav") << "not a wave file";
    std::ofstream(dir / "notes.txt") << "ignored: not a .wav";

    Log log;
    log.SetEcho(false);
    AudioClips clips;
    EXPECT_EQ(clips.Load(dir.string(), log), 1);
    EXPECT_NE(clips.Find("footstep"), nullptr);
    EXPECT_EQ(clips.Find("broken"), nullptr);
    ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_NE(log.Lines().back().text.find("broken.wav"), std::string::npos);

    std::filesystem::remove_all(dir);
    EXPECT_EQ(clips.Load(dir.string(), log), 0);
    // A load that finds nothing still discards the clips of the load before.
    EXPECT_EQ(clips.Find("footstep"), nullptr);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace holdout
