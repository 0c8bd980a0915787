#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/door_animation.h"
#include "game/enemies/door_sound.h"
#include "game_world.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace holdout::test {
namespace {

// Binary fractions, so that the phase timer sums exactly: a phase of 0.25 s is four frames.
constexpr float kFrame = 0.0625f;
constexpr float kPhase = 0.25f;

struct DoorRig {
    GameWorld world;
    DoorAnimation* door = nullptr;
    Object* part = nullptr;

    DoorRig() {
        Object* frame = world.CreateObject("Door1");
        frame->SetLocalRotation(Quat::Euler(0, 90, 0));
        part = world.CreateObject("Part", frame);
        door = frame->AddComponent<DoorAnimation>();
        door->doorTransform = part;
        door->yTime = kPhase;
        door->yRSpeed = 0;
        door->zMSpeed = 2;  // 0.125 units a frame along the part's own z
    }
    // Travel along the part's starting forward axis.
    float Travel() const { return Dot(part->Position(), part->Parent()->Forward()); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
};

struct Door : ::testing::Test, DoorRig {};

TEST_F(Door, OpensForWholeFramesThenClosesFromTheFrameTheOpeningEnds) {
    struct Step {
        bool doorAnim, closing;
        float y, travel;
    };
    const Step steps[] = {
        {true, false, 0.0625f, 0.125f},
        {true, false, 0.125f, 0.25f},
        {true, false, 0.1875f, 0.375f},
        {true, false, 0.25f, 0.5f},
        // The opening ends: no opening step, but the first closing step.
        {false, true, 0.0625f, 0.375f},
        {false, true, 0.125f, 0.25f},
        {false, true, 0.1875f, 0.125f},
        {false, true, 0.25f, 0},
        {false, false, 0, 0},
        {false, false, 0, 0},
    };
    door->DoorAnim();
    EXPECT_EQ(Travel(), 0) << "nothing moves before the next frame";
    int frame = 0;
    for (const Step& s : steps) {
        Frames(1);
        ++frame;
        EXPECT_EQ(door->doorAnim, s.doorAnim) << "frame " << frame;
        EXPECT_EQ(door->_doorAnim, s.closing) << "frame " << frame;
        EXPECT_FLOAT_EQ(door->y, s.y) << "frame " << frame;
        EXPECT_NEAR(Travel(), s.travel, 1e-5f) << "frame " << frame;
    }
}

TEST(DoorMotion, TurnsFirstThenMovesAlongItsTurnedAxesAndNegativeRatesReverseBoth) {
    for (float sign : {1.0f, -1.0f}) {
        DoorRig rig;
        rig.door->yRSpeed = 360 * sign;  // 22.5 degrees a frame
        rig.door->zMSpeed = 2 * sign;
        rig.door->DoorAnim();
        rig.Frames(1);
        Quat start = rig.part->Parent()->Rotation();
        const Vec3 slide{0, 0, 0.125f * sign};
        Quat turned = start * Quat::Euler(0, 22.5f * sign, 0);
        EXPECT_LT(Angle(rig.part->Rotation(), turned), 1e-3f) << sign;
        EXPECT_NEAR(Distance(rig.part->Position(), turned * slide), 0, 1e-5f) << sign;
        rig.Frames(8);
        EXPECT_LT(Angle(rig.part->Rotation(), start), 1e-3f) << sign << ": closing turns back as far";
        // Each phase moves along the axes of its frame's turn, 22.5 to 90 degrees opening and
        // 67.5 to 0 closing, so the slides leave the difference of the 90 and 0 degree steps.
        Vec3 left = (start * Quat::Euler(0, 90 * sign, 0)) * slide - start * slide;
        EXPECT_NEAR(Distance(rig.part->Position(), left), 0, 1e-5f) << sign;
    }
}

TEST(DoorMotion, DefaultRatesTurnAHundredDegreesAndSlideTwoUnitsOverASecondEachWay) {
    constexpr float kStep = 1.0f / 64;  // a second is 64 exact frames
    GameWorld world;
    Object* part = world.CreateObject("Part", world.CreateObject("Door1"));
    DoorAnimation* door = part->Parent()->AddComponent<DoorAnimation>();
    door->doorTransform = part;
    door->DoorAnim();
    struct Phase {
        bool opening;
        float turn;  // degrees from the starting pose after the phase's last step
    };
    // The closing's 64 steps begin in the frame that ends the opening.
    for (Phase phase : {Phase{true, 100}, Phase{false, 0}}) {
        float path = 0;
        for (int i = 0; i < 64; ++i) {
            Vec3 before = part->Position();
            world.Frame(kStep);
            path += Distance(before, part->Position());
        }
        EXPECT_EQ(door->doorAnim, phase.opening);
        EXPECT_EQ(door->_doorAnim, !phase.opening);
        EXPECT_FLOAT_EQ(door->y, 1) << phase.opening;
        EXPECT_NEAR(Angle(part->Rotation(), Quat::Identity()), phase.turn, 1e-2f) << phase.opening;
        EXPECT_NEAR(Distance(part->Up(), Vec3::Up()), 0, 1e-5f) << "turns about its own y axis";
        EXPECT_NEAR(path, 2, 1e-4f) << phase.opening;
    }
    world.Frame(kStep);
    EXPECT_FALSE(door->doorAnim || door->_doorAnim);
}

TEST(DoorMotion, DoorAnimWhileOpeningChangesNothing) {
    DoorRig once;
    DoorRig again;
    once.door->DoorAnim();
    again.door->DoorAnim();
    again.door->DoorAnim();  // two spawn points under the door in one frame
    for (int frame = 1; frame <= 10; ++frame) {
        once.Frames(1);
        again.Frames(1);
        if (frame == 2 || frame == 4) again.door->DoorAnim();
        EXPECT_EQ(again.door->doorAnim, once.door->doorAnim) << "frame " << frame;
        EXPECT_EQ(again.door->_doorAnim, once.door->_doorAnim) << "frame " << frame;
        EXPECT_FLOAT_EQ(again.door->y, once.door->y) << "frame " << frame;
        EXPECT_FLOAT_EQ(again.Travel(), once.Travel()) << "frame " << frame;
    }
}

TEST_F(Door, DoorAnimWhileClosingRunsBothPhasesUntilOneEnds) {
    struct Case {
        int closingFrames;      // closing steps made before the call
        bool closingGoesOn;     // the closing phase is still running after the call's frame
        float callFrameTravel;  // how far that frame moved the door
        float restTravel;       // where the door comes to rest
        int framesToRest;
    };
    const Case cases[] = {
        // Both phases step and cancel; the opening ends first, and a full closing follows,
        // ending beyond the start by the two closing steps made before the call.
        {2, true, 0, -0.25f, 6},
        // The closing ends in the call's frame, after the opening's step; a full opening and
        // closing follow, leaving the door open by two steps.
        {3, false, 0.125f, 0.25f, 10},
    };
    for (const Case& c : cases) {
        DoorRig fresh;
        fresh.door->DoorAnim();
        fresh.Frames(4 + c.closingFrames);
        float before = fresh.Travel();
        fresh.door->DoorAnim();
        fresh.Frames(1);
        EXPECT_TRUE(fresh.door->doorAnim) << c.closingFrames;
        EXPECT_EQ(fresh.door->_doorAnim, c.closingGoesOn) << c.closingFrames;
        EXPECT_NEAR(fresh.Travel() - before, c.callFrameTravel, 1e-5f) << c.closingFrames;
        fresh.Frames(c.framesToRest - 2);
        EXPECT_TRUE(fresh.door->_doorAnim) << c.closingFrames << ": rests too early";
        fresh.Frames(1);
        EXPECT_FALSE(fresh.door->doorAnim || fresh.door->_doorAnim) << c.closingFrames;
        EXPECT_NEAR(fresh.Travel(), c.restTravel, 1e-5f) << c.closingFrames;
        fresh.Frames(3);
        EXPECT_NEAR(fresh.Travel(), c.restTravel, 1e-5f) << c.closingFrames;
    }
}

TEST_F(Door, NoPhaseLengthNeverMoves) {
    for (float yTime : {0.0f, -1.0f}) {
        door->yTime = yTime;
        door->DoorAnim();
        Frames(1);
        EXPECT_FALSE(door->doorAnim || door->_doorAnim) << yTime;
        EXPECT_EQ(door->y, 0) << yTime;
        EXPECT_EQ(part->localPosition, Vec3{}) << yTime;
    }
}

TEST_F(Door, StandsStillWhilePausedAndWithoutAPart) {
    door->DoorAnim();
    Frames(1);
    world.SetTimeScale(0);
    Frames(5);
    EXPECT_FLOAT_EQ(door->y, 0.0625f);
    EXPECT_NEAR(Travel(), 0.125f, 1e-5f);
    world.SetTimeScale(1);
    door->doorTransform = ObjectRef();
    Frames(5);
    EXPECT_NEAR(Travel(), 0.125f, 1e-5f);
}

TEST_F(Door, SoundsOnceAsEachOpeningBegins) {
    auto* sound = door->GetObject().AddComponent<AudioSource>();
    sound->clip = "door_open";
    door->GetObject().AddComponent<DoorSound>();
    Frames(2);
    EXPECT_FALSE(sound->IsPlaying()) << "a resting door is silent";
    door->DoorAnim();
    Frames(1);
    ASSERT_TRUE(sound->IsPlaying());
    Frames(2);
    double into = sound->Voices().front().position;
    door->DoorAnim();  // already opening: the sound goes on
    Frames(1);
    EXPECT_NEAR(sound->Voices().front().position, into + kFrame, 1e-6);
    Frames(12);  // closed and resting again
    ASSERT_FALSE(door->doorAnim || door->_doorAnim);
    door->DoorAnim();
    Frames(1);
    ASSERT_TRUE(sound->IsPlaying());
    EXPECT_NEAR(sound->Voices().front().position, 0, 1e-6) << "a new opening, a new sound";
}

}  // namespace
}  // namespace holdout::test
