// The mix as the voices carry it to the output: levels by category, sounds of the world placed
// around the main camera, the cap on enemy voices and on one clip's starts in a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/view/camera.h"

namespace holdout {
namespace {

constexpr float kStep = 0.02f;  // seconds per frame

class MixTest : public ::testing::Test {
protected:
    // The camera keeps its default pose, at the origin looking along +z, so a negative x is to the
    // left. The world owns the object that eye points to.
    MixTest() {
        world.GetLog().SetEcho(false);
        world.Add<Audio>();
        eye = world.CreateObject("Eye");
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>();
    }

    // A source at place, looping clip from now on.
    AudioSource& Sound(const std::string& category, Vec3 place, const char* clip = "enemy_moan") {
        Object* object = world.CreateObject("speaker");
        // Place, category and clip are all set before Play, so the voice never starts with the
        // defaults.
        object->SetLocalPosition(place);
        auto* source = object->AddComponent<AudioSource>();
        source->category = category;
        source->clip = clip;
        source->loop = true;
        source->Play();
        return *source;
    }
    void Frame() { world.Frame(kStep); }
    // Needs a source with at least one voice; those made by Sound loop and so keep theirs.
    static const AudioVoice& Voice(const AudioSource& source) { return source.Voices().front(); }

    World world;
    Object* eye = nullptr;
};

TEST_F(MixTest, OnlyTheWorldsSoundsComeFromTheirPlaceTheRestStayCentred) {
    struct Case {
        const char* category;
        bool placed;
    };
    const Case cases[] = {{"enemies", true}, {"world", true},  {"weapons", false},
                          {"player", false}, {"music", false}, {"menus", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        AudioSource& near = Sound(c.category, {-1, 0, 0});
        AudioSource& far = Sound(c.category, {-30, 0, 0});
        Frame();
        if (c.placed) {
            EXPECT_LT(Voice(near).pan, -0.5f);
            // Both sources lie straight to the left, so the drop in level comes from distance
            // alone.
            EXPECT_LT(Voice(far).level, Voice(near).level / 4);
        } else {
            EXPECT_EQ(Voice(near).pan, 0.0f);
            EXPECT_EQ(Voice(far).level, Voice(near).level);
        }
        // gain is the source's volume times the listener's, without the placing, so distance must
        // not bring it to zero whatever happens to level.
        EXPECT_GT(Voice(far).gain, 0.0f);
        world.Destroy(&near.GetObject());
        world.Destroy(&far.GetObject());
        // Lets the destroyed pair leave the mix before the next category adds its own.
        Frame();
    }
}

TEST_F(MixTest, TheShotsLeadAndEveryVoiceKeepsHeadroom) {
    AudioSource& shot = Sound("weapons", {});
    AudioSource& enemy = Sound("enemies", {0, 0, 1});
    AudioSource& footstep = Sound("player", {});
    AudioSource& music = Sound("music", {});
    Frame();
    EXPECT_LE(Voice(shot).level, Audio::kVoiceHeadroom);
    EXPECT_LT(Voice(enemy).level, Voice(shot).level);
    EXPECT_LT(Voice(footstep).level, Voice(shot).level);
    EXPECT_LT(Voice(music).level, Voice(shot).level);

    float before = Voice(shot).level;
    world.Get<Audio>().SetListenerVolume(0.5f);  // the one stored volume scales them all
    // Read before any frame runs, so the new volume has to reach voices that are already playing
    // at once.
    EXPECT_FLOAT_EQ(Voice(shot).level, before / 2);
    Frame();
    // Still half, not a quarter: the frame's own update must not apply the volume a second time.
    EXPECT_FLOAT_EQ(Voice(shot).level, before / 2);
    shot.Mute();
    Frame();
    EXPECT_EQ(Voice(shot).level, 0.0f);
}

TEST_F(MixTest, AWorldSoundFollowsTheSourceAndTheListenerAsTheyMove) {
    // Beyond the full-level distance, so the level is already reduced and the last check can see
    // it rise once placing stops.
    const float d = 2 * kFullLevelDistance;
    AudioSource& gate = Sound("world", {-d, 0, 0}, "gate_hit");
    Frame();
    EXPECT_LT(Voice(gate).pan, -0.5f) << "to the left";
    gate.GetObject().SetLocalPosition({d, 0, 0});
    Frame();
    EXPECT_GT(Voice(gate).pan, 0.5f) << "to the right";
    // The source stays at +x; half a turn about the vertical axis moves it from the listener's
    // right to its left.
    eye->SetLocalRotation(Quat::Euler(0, 180, 0));
    Frame();
    EXPECT_LT(Voice(gate).pan, -0.5f) << "the listener turned round";
    eye->SetLocalRotation(Quat::Identity());
    gate.GetObject().SetLocalPosition({0, 0, d});
    Frame();
    EXPECT_NEAR(Voice(gate).pan, 0.0f, 1e-4f) << "straight ahead";
    float ahead = Voice(gate).level;
    // The same distance as ahead, so only the direction can account for a lower level.
    gate.GetObject().SetLocalPosition({0, 0, -d});
    Frame();
    EXPECT_NEAR(Voice(gate).pan, 0.0f, 1e-4f);
    EXPECT_LT(Voice(gate).level, ahead) << "behind is a little duller";

    // The member eye is not reset here, so nothing after this line may use it.
    world.Destroy(eye);  // no camera: nothing to place sounds around
    Frame();
    Frame();
    EXPECT_EQ(Voice(gate).pan, 0.0f);
    // Without a listener the reduction for distance falls away along with the pan.
    EXPECT_GT(Voice(gate).level, ahead);
}

TEST_F(MixTest, LevelFallsWithDistanceToSilence) {
    const float f = kFullLevelDistance;
    // Kept in rising order, because the loop below compares each source with the one before it.
    const float distances[] = {0.5f, f, 2 * f, 4 * f, 0.7f * kSilentDistance, 0.9f * kSilentDistance, kSilentDistance,
                               100};
    std::vector<AudioSource*> sources;
    for (float d : distances) sources.push_back(&Sound("world", {0, 0, d}));
    Frame();
    float full = Voice(*sources[0]).level;
    EXPECT_GT(full, 0.0f);
    EXPECT_FLOAT_EQ(Voice(*sources[1]).level, full) << "full level up close";
    EXPECT_NEAR(Voice(*sources[2]).level, full / 2, full * 0.05f) << "twice as far, half as loud";
    for (size_t i = 2; i < sources.size(); ++i) {
        SCOPED_TRACE(distances[i]);
        // The small allowance lets equal levels pass: the last two are both 0, and 0 < 0 would
        // fail.
        EXPECT_LT(Voice(*sources[i]).level, Voice(*sources[i - 1]).level + 1e-7f);
    }
    EXPECT_GT(Voice(*sources[5]).level, 0.0f);
    // The silent distance itself is already silent; the source at nine tenths of it, checked just
    // above, is not.
    EXPECT_EQ(Voice(*sources[6]).level, 0.0f);
    EXPECT_EQ(Voice(*sources[7]).level, 0.0f);
}

TEST_F(MixTest, OnlyTheNearestEnemiesAreHeardInFullAFewMoreQuietly) {
    // Twelve enemies straight ahead, made in no order of distance.
    const float distances[] = {9, 2, 13, 5, 11, 3, 7, 12, 4, 8, 10, 6};
    std::vector<AudioSource*> enemies;
    for (float d : distances) enemies.push_back(&Sound("enemies", {0, 0, d}));
    AudioSource& crate = Sound("world", {0, 0, 20}, "pickup");
    Frame();
    // Looks an enemy up by its starting distance, even after it has moved. Exact comparison works
    // because whole numbers are exact in float, and -1 for a missing distance cannot match a real
    // level.
    auto levelAt = [&](float d) {
        for (size_t i = 0; i < enemies.size(); ++i) {
            if (distances[i] == d) return Voice(*enemies[i]).level;
        }
        return -1.0f;
    };
    const int full = Audio::kEnemyVoicesInFull;
    const int heard = full + Audio::kEnemyVoicesQuiet;
    const float nearest = levelAt(2);
    ASSERT_GT(nearest, 0.0f);
    for (int rank = 0; rank < 12; ++rank) {
        float d = 2.0f + rank;
        SCOPED_TRACE(d);
        // Dividing by the distance factor leaves only the share given by rank. If the full-level
        // distance were 3, an enemy at 12 would have its level divided by 0.25.
        float share = levelAt(d) / std::min(1.0f, kFullLevelDistance / d);  // the distance taken out
        if (rank < full) {
            // For rank 0 this also requires 2 to lie within the full-level distance, since nearest
            // is taken without any division.
            EXPECT_NEAR(share, nearest, 1e-5f);
        } else if (rank < heard) {
            EXPECT_NEAR(share, nearest * Audio::kQuietEnemyLevel, 1e-5f);
        } else {
            EXPECT_EQ(levelAt(d), 0.0f);
        }
    }
    EXPECT_GT(Voice(crate).level, 0.0f) << "only enemies are capped";

    // The farthest comes closest of all: it is heard in full, the fourth nearest drops back.
    enemies[2]->GetObject().SetLocalPosition({0, 0, 1});
    Frame();
    EXPECT_FLOAT_EQ(Voice(*enemies[2]).level, nearest);
    // With four enemies heard in full, those at 2, 3, 4 and 5 had the places before the move; now
    // 1, 2, 3 and 4 do, and the one at 5 is fifth.
    EXPECT_NEAR(levelAt(5), nearest * Audio::kQuietEnemyLevel * std::min(1.0f, kFullLevelDistance / 5), 1e-5f);
}

TEST_F(MixTest, AClipStartedManyTimesInOneFrameSoundsOnlyAFew) {
    std::vector<AudioSource*> pellets;
    // No frame runs between these starts, so all six count against the same frame's limit, and the
    // levels are read before any frame as well.
    for (int i = 0; i < 6; ++i) {
        Object* hit = world.CreateObject("MetalHit");
        hit->SetLocalPosition({static_cast<float>(i), 0, 3});
        pellets.push_back(hit->AddComponent<AudioSource>());
        pellets.back()->clip = "impact_hard";
        pellets.back()->Play();
    }
    int audible = 0;
    for (AudioSource* pellet : pellets) {
        ASSERT_EQ(pellet->Voices().size(), 1u);
        EXPECT_TRUE(pellet->IsPlaying()) << "each plays, if silently";
        audible += Voice(*pellet).level > 0;
        // crowded has to match silence exactly, so nothing else may silence a pellet; the farthest
        // is only about 5.8 units away.
        EXPECT_EQ(Voice(*pellet).crowded, Voice(*pellet).level == 0);
    }
    EXPECT_EQ(audible, Audio::kStartsPerClipPerFrame);

    Frame();
    // The sixth pellet was over the limit before; starting it again gives it a voice that is not
    // held back by the earlier crowd.
    pellets[5]->Play();  // a new frame, a new start
    EXPECT_GT(Voice(*pellets[5]).level, 0.0f);
    pellets[0]->PlayOneShot("impact_flesh");  // another clip counts on its own
    // The one-shot is the newest voice and therefore the last in the list.
    EXPECT_GT(pellets[0]->Voices().back().level, 0.0f);
}

TEST_F(MixTest, AnUnknownCategoryIsOneWarningAndSoundsAsTheWorld) {
    AudioSource& odd = Sound("loud", {-6, 0, 0});
    // A second source with the same unknown category, and a second frame, must not repeat the
    // warning.
    Sound("loud", {6, 0, 0});
    Frame();
    Frame();
    EXPECT_LT(Voice(odd).pan, -0.5f);
    ASSERT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);
    EXPECT_NE(world.GetLog().Lines().back().text.find("'loud'"), std::string::npos);
}

}  // namespace
}  // namespace holdout
