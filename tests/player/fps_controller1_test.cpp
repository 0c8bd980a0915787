#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/flow/controls.h"
#include "game/flow/record_keys.h"
#include "platform/audio/audio.h"
#include "platform/input/keyboard_mouse_source.h"
#include "platform/store/record_store.h"
#include "player_rig.h"

namespace holdout::test {
namespace {

struct WalkRow {
    float h, v;
    Vec3 direction;  // world axes, unit; zero for standing still
};

TEST(FPSController1, AnyInputWalksAtExactlyMoveSpeedAndOnlyTheMixChangesWithTheStick) {
    const WalkRow rows[] = {
        {0, 0.1f, {0, 0, 1}},
        {1, 0, {1, 0, 0}},
        {-0.2f, 0, {-1, 0, 0}},
        {1, 1, Normalized(Vec3{0.5f, 0, 1})},
        {0.4f, -0.4f, Normalized(Vec3{0.5f, 0, -1})},
        {0, 0, {}},
    };
    for (const WalkRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "h " << row.h << ", v " << row.v);
        BodyRig rig;
        rig.Settle();
        ASSERT_TRUE(rig.mover->isGrounded);
        rig.input.Set(controls::kHorizontal, row.h);
        rig.input.Set(controls::kVertical, row.v);
        rig.Run(BodyRig::kStep);  // the physics step reads the axes of the frame before
        const Vec3 start = rig.player->Position();
        rig.Run(1);
        const Vec3 moved = rig.player->Position() - start;
        EXPECT_NEAR(Length(moved), 5 * Length(row.direction), 1e-3f);
        EXPECT_NEAR(Distance(moved, row.direction * 5), 0, 1e-3f);
        EXPECT_TRUE(rig.mover->isGrounded);
        EXPECT_EQ(rig.controller->gravity, Vec3::Zero());
    }
}

TEST(FPSController1, TheWalkFollowsTheBodysYawAndTheCameraFollowsBodyAndPitch) {
    BodyRig rig;
    rig.Settle();
    rig.input.Set(controls::kMouseX, 1);
    rig.input.Set(controls::kMouseY, -1);
    // Each physics step uses the axes of the frame before, so 125 steps of 12 degrees a second
    // see them: a 30 degree turn and pitch.
    rig.Run(2.5);
    rig.input.Set(controls::kMouseX, 0);
    rig.input.Set(controls::kMouseY, 0);
    rig.Run(BodyRig::kStep);
    EXPECT_NEAR(rig.controller->cameraRotateX, 30, 1e-3f);
    const Vec3 facing = Quat::AngleAxis(30, Vec3::Up()) * Vec3::Forward();
    EXPECT_NEAR(Distance(rig.player->Forward(), facing), 0, 1e-4f);
    EXPECT_NEAR(rig.player->Up().y, 1, 1e-6f) << "the body turns only about the vertical";
    // The camera looks down 30 degrees along the body's heading.
    const Vec3 look = rig.eye->Forward();
    EXPECT_NEAR(look.y, -0.5f, 1e-4f);
    EXPECT_NEAR(Distance(Normalized(Vec3{look.x, 0, look.z}), facing), 0, 1e-4f);

    rig.input.Set(controls::kVertical, 1);
    rig.Run(BodyRig::kStep);
    const Vec3 start = rig.player->Position();
    rig.Run(1);
    EXPECT_NEAR(Distance(rig.player->Position() - start, facing * 5), 0, 1e-3f);
}

TEST(FPSController1, PitchStopsAtFortyFiveDegreesEitherWay) {
    struct Row {
        float mouseY;
        float pitch;
        float lookY;  // of the camera's forward
    };
    for (const Row& row : {Row{1, -45, 0.70711f}, Row{-1, 45, -0.70711f}, Row{40, -45, 0.70711f}}) {
        SCOPED_TRACE(row.mouseY);
        BodyRig rig;
        rig.input.Set(controls::kMouseY, row.mouseY);
        rig.Run(5);  // 60 degrees at 12 a second for a unit axis
        EXPECT_EQ(rig.controller->cameraRotateX, row.pitch);
        EXPECT_NEAR(rig.eye->Forward().y, row.lookY, 1e-4f);
    }
}

TEST(FPSController1, LookSpeedIsTheStoredRotateSpeedOrTwelve) {
    struct Row {
        bool stored;
        float record;
        float degreesPerSecond;
    };
    for (const Row& row : {Row{false, 0, 12}, Row{true, 30, 30}, Row{true, 5.5f, 5.5f}}) {
        SCOPED_TRACE(row.degreesPerSecond);
        BodyRig rig;
        if (row.stored) rig.world.Get<RecordStore>().SetFloat(record_keys::kRotateSpeed, row.record);
        EXPECT_EQ(rig.controller->rotateSpeed, 15) << "before the first frame";
        rig.input.Set(controls::kMouseX, 1);
        rig.Run(BodyRig::kStep);
        EXPECT_EQ(rig.controller->rotateSpeed, row.degreesPerSecond);
        rig.Run(1);  // the steps of this second see the axis
        EXPECT_NEAR(Angle(rig.player->Rotation(), Quat::Identity()), row.degreesPerSecond, 1e-3f);
    }
}

// Frame steps as a window gives them: uneven, shorter and longer than the physics step, so a
// frame is followed by no physics step, one or two.
class UnevenFrames {
public:
    explicit UnevenFrames(BodyRig& rig) : rig_(rig) {}
    void Next() { rig_.world.Frame(kSteps[next_++ % std::size(kSteps)]); }
    // Enough frames for a physics step to come after the frames so far.
    void Settle() {
        for (float waited = 0; waited < 2 * World::kFixedDeltaTime; waited += kSteps[next_ % std::size(kSteps)]) Next();
    }

private:
    static constexpr float kSteps[] = {0.004f, 0.031f, 0.0167f, 0.009f, 0.045f, 0.0021f, 0.026f, 0.013f};
    BodyRig& rig_;
    size_t next_ = 0;
};

float HeadingDegrees(const Object& body) {
    const Vec3 forward = body.Forward();
    return std::atan2(forward.x, forward.z) * 180 / 3.14159265f;
}

// At the look speed of 12, a mouse count is a tenth of a degree: 50 counts are 5 degrees,
// whatever the frames they come in, and equal moves back leave the view where it was.
TEST(FPSController1, AMouseCountTurnsTheSameAngleWhateverTheFrameTimes) {
    BodyRig rig;
    KeyboardMouseBindings look;
    look.look = {std::string(controls::kMouseX), std::string(controls::kMouseY)};
    auto& mouse = rig.world.Get<Input>().AddSource(std::make_unique<KeyboardMouseSource>(rig.world, look));
    rig.Settle();
    UnevenFrames frames(rig);
    const float startHeading = HeadingDegrees(*rig.player);
    struct Move {
        float dx, dy;
        int count;
    };
    for (const Move& move : {Move{50, 0, 8}, Move{-50, 0, 8}, Move{0, 50, 4}, Move{0, -50, 4}}) {
        for (int i = 0; i < move.count; ++i) {
            SCOPED_TRACE(testing::Message() << "move " << move.dx << ", " << move.dy << " #" << i);
            const float heading = HeadingDegrees(*rig.player);
            const float pitch = rig.controller->cameraRotateX;
            mouse.Handle(MouseMotionEvent{move.dx, move.dy});
            frames.Next();
            frames.Settle();
            EXPECT_NEAR(HeadingDegrees(*rig.player) - heading, move.dx / 10, 1e-3f);
            EXPECT_NEAR(rig.controller->cameraRotateX - pitch, move.dy / 10, 1e-3f) << "down pitches positive";
        }
    }
    EXPECT_NEAR(HeadingDegrees(*rig.player), startHeading, 1e-3f);
    EXPECT_NEAR(rig.controller->cameraRotateX, 0, 1e-4f);

    // A move split over several frames, some of them followed by no physics step, adds up too.
    for (int i = 0; i < 40; ++i) {
        mouse.Handle(MouseMotionEvent{10, 0});
        frames.Next();
    }
    frames.Settle();
    EXPECT_NEAR(HeadingDegrees(*rig.player) - startHeading, 40, 1e-3f);
}

// The stick stays a rate: held over uneven frames it turns the look speed times the time held.
TEST(FPSController1, AHeldLookAxisTurnsByTheTimeItIsHeldWhateverTheFrameTimes) {
    BodyRig rig;
    rig.Settle();
    UnevenFrames frames(rig);
    rig.input.Set(controls::kMouseX, 1);
    const float heading = HeadingDegrees(*rig.player);
    const double start = rig.world.Time();
    frames.Next();  // the axis is read in this frame's update
    const double held = [&] {
        while (rig.world.Time() - start < 1.5) frames.Next();
        return rig.world.Time() - start;
    }();
    rig.input.Set(controls::kMouseX, 0);
    frames.Settle();
    EXPECT_NEAR(HeadingDegrees(*rig.player) - heading, 12 * held, 1e-2f);
}

TEST(FPSController1, StartPutsTheFootstepInTheSourceAndAppliesTheStoredVolume) {
    BodyRig rig;
    rig.world.Get<RecordStore>().SetFloat(record_keys::kAudioVolume, 0.25f);
    rig.Run(BodyRig::kStep);
    EXPECT_EQ(rig.source->clip, "footstep");
    EXPECT_EQ(rig.world.Get<Audio>().ListenerVolume(), 0.25f);
    EXPECT_EQ(rig.controller->FPSC.Get(), rig.mover);
}

// Frame times, from the first walking step, at which a footstep starts.
std::vector<double> Footsteps(BodyRig& rig, double seconds) {
    std::vector<double> at;
    for (int frame = 1; frame <= std::lround(seconds / BodyRig::kStep); ++frame) {
        rig.Run(BodyRig::kStep);
        if (rig.JustStarted("footstep")) at.push_back(frame * BodyRig::kStep);
    }
    return at;
}

TEST(FPSController1, AFootstepEveryHalfSecondOfWalkingAndNoneStandingStill) {
    BodyRig rig;
    rig.Settle();
    EXPECT_TRUE(Footsteps(rig, 2).empty());
    rig.input.Set(controls::kHorizontal, 0.3f);
    rig.Run(BodyRig::kStep);
    const std::vector<double> steps = Footsteps(rig, 1.6);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_GE(steps[0], 0.5 - 1e-6);
    EXPECT_LE(steps[0], 0.52 + 1e-6);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.5, 0.021);

    // Standing still keeps the count: 0.3 s walked, a pause, 0.26 s more sounds the next one.
    BodyRig paused;
    paused.Settle();
    paused.input.Set(controls::kVertical, -1);
    paused.Run(BodyRig::kStep);
    EXPECT_TRUE(Footsteps(paused, 0.3).empty());
    paused.input.Set(controls::kVertical, 0);
    EXPECT_TRUE(Footsteps(paused, 1).empty());
    EXPECT_NEAR(paused.controller->t, 0.32f, 1e-4f);
    paused.input.Set(controls::kVertical, -1);
    const std::vector<double> resumed = Footsteps(paused, 0.3);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_NEAR(resumed[0], 0.21, 0.011);
}

TEST(FPSController1, FastRunGivesOneSevenSecondBoostAndRestoresFive) {
    BodyRig rig;
    rig.Run(BodyRig::kStep);
    rig.controller->Type().operations.at("FastRun")(*rig.controller);  // as a binding calls it
    EXPECT_EQ(rig.controller->moveSpeed, 8);
    rig.Run(3);
    rig.controller->FastRun();  // under way: nothing new
    rig.Run(3.9);
    EXPECT_EQ(rig.controller->moveSpeed, 8);
    rig.Run(0.2);
    EXPECT_EQ(rig.controller->moveSpeed, 5) << "one boost, from the first call";

    // The boost waits in game time: a pause holds it.
    rig.controller->FastRun();
    rig.world.SetTimeScale(0);
    rig.Run(10);
    EXPECT_EQ(rig.controller->moveSpeed, 8);
    rig.world.SetTimeScale(1);
    rig.Run(7.1);
    EXPECT_EQ(rig.controller->moveSpeed, 5);
}

TEST(FPSController1, FastRunDoesNothingAtAnyConfiguredSpeedButFive) {
    for (float speed : {6.0f, 8.0f, 4.99f}) {
        BodyRig rig;
        rig.controller->moveSpeed = speed;
        rig.Run(BodyRig::kStep);
        rig.controller->FastRun();
        EXPECT_EQ(rig.controller->moveSpeed, speed);
        rig.Run(8);
        EXPECT_EQ(rig.controller->moveSpeed, speed);
    }
}

TEST(FPSController1, OffALedgeGravityGrowsEachStepUntilGroundedThenIsZeroAtOnce) {
    BodyRig rig;
    Object* ledge = rig.world.CreateObject("Ledge");
    ledge->SetLocalPosition({0, 2, 0});
    ledge->AddComponent<BoxCollider>()->size = {2, 4, 2};
    rig.player->SetLocalPosition({0, 4.05f, 0.5f});
    rig.Settle();
    ASSERT_TRUE(rig.mover->isGrounded);
    rig.input.Set(controls::kVertical, 1);
    rig.Run(BodyRig::kStep);

    int airborneSteps = 0;
    bool landed = false;
    float lastFall = 0;
    float lastForwardSpeed = 5;
    for (int step = 0; step < 200 && !landed; ++step) {
        const bool groundedBefore = rig.mover->isGrounded;
        const Vec3 before = rig.player->Position();
        rig.Run(BodyRig::kStep);
        const float fall = rig.controller->gravity.y;
        if (groundedBefore) {
            EXPECT_EQ(rig.controller->gravity, Vec3::Zero()) << "step " << step;
            landed = airborneSteps > 0;
        } else {
            ++airborneSteps;
            EXPECT_NEAR(fall, lastFall - 9.81f * BodyRig::kStep / 5, 1e-4f) << "step " << step;
            const Vec3 moved = rig.player->Position() - before;
            EXPECT_LE(Length(moved), 5 * BodyRig::kStep + 1e-4f) << "never faster than moveSpeed";
            EXPECT_LE(moved.z / BodyRig::kStep, lastForwardSpeed + 1e-3f) << "the fall takes a growing share";
            lastForwardSpeed = moved.z / BodyRig::kStep;
        }
        lastFall = fall;
    }
    EXPECT_TRUE(landed);
    EXPECT_GT(airborneSteps, 10);
    EXPECT_NEAR(rig.player->Position().y, 0, 0.05f) << "down on the floor";
}

}  // namespace
}  // namespace holdout::test
