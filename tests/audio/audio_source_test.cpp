/*
 * Drives AudioSource components through simulated frames and reads the outcome from their voices,
 * so clip, position and gain can be checked without opening a device. Each test gets its own
 * fixture, hence a fresh World with its own Audio and log. The usual path is to make a source,
 * start it, let Run advance the world, then inspect Voices(). Checks made with no frame in between
 * demand that the call itself took effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace holdout {
namespace {

constexpr float kStep = 0.02f;  // seconds per frame

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        world.GetLog().SetEcho(false);
        world.Add<Audio>();
    }

    AudioSource& NewSource(const std::string& clip, bool loop = false) {
        auto* source = world.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = loop;
        return *source;
    }
    // Runs whole frames for about the given time; returns the time they add up to.
    double Run(double seconds) {
        // Rounds to the nearest whole frame, so the time run can differ from the request by up to
        // half a step; callers comparing positions use the returned sum instead.
        long frames = std::lround(seconds / kStep);
        for (long n = 0; n < frames; ++n) world.Frame(kStep);
        return frames * static_cast<double>(kStep);
    }
    // The clip is dereferenced without a check, so the name must be one that Audio has loaded.
    double Length(const char* clip) { return world.Get<Audio>().FindClip(clip)->Length(); }
    // Names come in voice order, and the tests rely on it: the source's own clip first, its
    // one-shots after.
    static std::vector<std::string> Sounding(const AudioSource& source) {
        std::vector<std::string> names;
        for (const AudioVoice& voice : source.Voices()) names.push_back(voice.clip->name);
        return names;
    }
    // Counts everything logged since the fixture was built, including whatever adding Audio
    // logged.
    int Warnings() { return world.GetLog().CountAtLeast(LogLevel::Warning); }

    World world;
};

TEST_F(AudioSourceTest, OneShotLayersOverTheLoopAndEndsAfterItsLength) {
    AudioSource& enemy = NewSource("enemy_moan", true);
    enemy.Play();
    enemy.PlayOneShot("enemy_strike");
    using Names = std::vector<std::string>;
    EXPECT_EQ(Sounding(enemy), (Names{"enemy_moan", "enemy_strike"}));

    double strike = Length("enemy_strike");
    // Rounding shifts the end by at most 0.01 s, so this stops 0.04 to 0.06 s before the strike
    // ends, and the next five frames carry it past the end by as much.
    double elapsed = Run(strike - 0.05);
    EXPECT_EQ(Sounding(enemy), (Names{"enemy_moan", "enemy_strike"}));
    elapsed += Run(0.1);
    EXPECT_EQ(Sounding(enemy), Names{"enemy_moan"});

    double moan = Length("enemy_moan");
    elapsed += Run(1.5 * moan);
    ASSERT_EQ(Sounding(enemy), Names{"enemy_moan"});
    EXPECT_TRUE(enemy.IsPlaying());
    // The loop has wrapped by now, so the position is the remainder: with a 2 s clip, 3.5 s
    // elapsed would give 1.5 s.
    EXPECT_NEAR(enemy.Voices()[0].position, std::fmod(elapsed, moan), 1e-3);

    // Started so that Stop has both a loop and a one-shot to silence.
    enemy.PlayOneShot("enemy_death");
    enemy.Stop();
    EXPECT_TRUE(enemy.Voices().empty());
    EXPECT_FALSE(enemy.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnClipAndLeavesOneShots) {
    AudioSource& gun = NewSource("reload");
    gun.Play();
    gun.PlayOneShot("empty_click");
    Run(0.06);
    gun.Play();
    ASSERT_EQ(gun.Voices().size(), 2u);
    EXPECT_EQ(gun.Voices()[0].clip->name, "reload");
    // Exactly zero, since no frame has run since the second Play.
    EXPECT_EQ(gun.Voices()[0].position, 0.0);
    EXPECT_NEAR(gun.Voices()[1].position, 0.06, 1e-4);

    gun.clip = "shot_pistol";  // a new shot cuts the previous one
    gun.Play();
    ASSERT_EQ(gun.Voices().size(), 2u);
    EXPECT_EQ(gun.Voices()[0].clip->name, "shot_pistol");

    // The extra frames absorb rounding. The click began earlier and must be over by now too, or
    // the voice list would not be empty.
    Run(Length("shot_pistol") + 2 * kStep);
    EXPECT_FALSE(gun.IsPlaying());
    EXPECT_TRUE(gun.Voices().empty());
}

TEST_F(AudioSourceTest, MuteReachesOnlyTheSourcesAskedAndTimeGoesOn) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 3; ++i) {
        AudioSource& s = NewSource("enemy_moan", true);
        s.volume = 0.8f;
        s.Play();
        sources.push_back(&s);
    }
    // Muting by method and by field must come to the same thing.
    sources[0]->Mute();
    sources[1]->mute = true;
    double elapsed = Run(0.2);
    EXPECT_EQ(sources[0]->Voices()[0].gain, 0.0f);
    EXPECT_EQ(sources[1]->Voices()[0].gain, 0.0f);
    EXPECT_FLOAT_EQ(sources[2]->Voices()[0].gain, 0.8f);
    EXPECT_NEAR(sources[0]->Voices()[0].position, elapsed, 1e-4);

    sources[0]->Unmute();
    Run(kStep);
    EXPECT_FLOAT_EQ(sources[0]->Voices()[0].gain, 0.8f);
    // The sound returns where it would have been without the mute, at about 0.22 s, not where it
    // was silenced.
    EXPECT_NEAR(sources[0]->Voices()[0].position, elapsed + kStep, 1e-4);
    EXPECT_EQ(sources[1]->Voices()[0].gain, 0.0f);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEverySourceAndIsClamped) {
    struct Case {
        float set, expected;
    };
    AudioSource& music = NewSource("music_title", true);
    music.volume = 0.8f;
    music.Play();
    music.PlayOneShot("pickup", 0.5f);
    Audio& audio = world.Get<Audio>();
    // NAN compares false with everything, so a clamp built on comparisons alone could let it
    // through; the last case shows that the volume recovers from zero.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-2.0f, 0.0f}, Case{NAN, 0.0f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.set);
        audio.SetListenerVolume(c.set);
        EXPECT_EQ(audio.ListenerVolume(), c.expected);
        EXPECT_FLOAT_EQ(music.Voices()[0].gain, 0.8f * c.expected);
        // The one-shot's own volume multiplies the source's: 0.8 * 0.5 = 0.4, so a listener volume
        // of 0.25 gives 0.1.
        EXPECT_FLOAT_EQ(music.Voices()[1].gain, 0.4f * c.expected);
    }
}

TEST_F(AudioSourceTest, SoundPlaysOnWhileTheGameIsPaused) {
    // Frames still arrive with their full step, so the voices have to advance by real time rather
    // than scaled time.
    world.SetTimeScale(0);
    AudioSource& crate = NewSource("pickup");
    crate.Play();
    Run(Length("pickup") / 2);
    EXPECT_TRUE(crate.IsPlaying());
    Run(Length("pickup") / 2 + 2 * kStep);
    EXPECT_FALSE(crate.IsPlaying());
}

TEST_F(AudioSourceTest, UnknownClipIsOneWarningAndPlaysNothing) {
    AudioSource& source = NewSource("no_such_clip");
    source.Play();
    source.Play();
    source.PlayOneShot("no_such_clip");
    EXPECT_TRUE(source.Voices().empty());
    // Three attempts through two different calls share one warning.
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(world.GetLog().Lines().back().text.find("'no_such_clip'") != std::string::npos);

    source.clip.clear();  // a clip left unset is no mistake
    source.Play();
    source.PlayOneShot("");
    EXPECT_TRUE(source.Voices().empty());
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(AudioSourceTest, PlayOnAwakeSoundsWhileTheSourceIsEnabled) {
    Object* title = world.CreateDormantObject("sound");
    auto* music = title->AddComponent<AudioSource>();
    music->clip = "music_title";
    music->loop = true;
    music->playOnAwake = true;
    // The fields are set while the object is dormant, so they are in place when waking acts on
    // them.
    world.Wake(*title);
    EXPECT_TRUE(music->IsPlaying());
    Run(1);

    title->SetActive(false);
    EXPECT_FALSE(music->IsPlaying());
    music->Play();
    EXPECT_FALSE(music->IsPlaying());

    title->SetActive(true);
    ASSERT_TRUE(music->IsPlaying());
    // Enabling starts the clip from its beginning, not from the second it had reached before.
    EXPECT_EQ(music->Voices()[0].position, 0.0);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixAndOthersPlayOn) {
    AudioSource& doomed = NewSource("enemy_moan", true);
    AudioSource& other = NewSource("enemy_moan", true);
    doomed.Play();
    doomed.PlayOneShot("enemy_death");
    other.Play();
    // The reference doomed must not be used after this; only other is read below.
    world.Destroy(&doomed.GetObject());
    double elapsed = Run(0.5);
    ASSERT_TRUE(other.IsPlaying());
    EXPECT_NEAR(other.Voices()[0].position, elapsed, 1e-4);
}

}  // namespace
}  // namespace holdout
