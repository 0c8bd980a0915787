#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/kit/action_camera.h"

namespace holdout::test {
namespace {

constexpr float kFrame = 0.05f;

struct ActionCameras : ::testing::Test {
    World world;
    Object* object = world.CreateObject("camera");
    ActionCamera* camera = object->AddComponent<ActionCamera>();
    ActionCameras() {
        camera->slowMotionScale = 0.25f;
        camera->slowMotionSeconds = 1;
    }
    void Run(double unscaledSeconds) {
        for (int i = 0; i < static_cast<int>(unscaledSeconds / kFrame + 0.5); ++i) world.Frame(kFrame);
    }
};

TEST_F(ActionCameras, SlowMotionLastsItsUnscaledSecondsThenRestoresTheScale) {
    camera->SlowMotion();
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.25f);
    Run(0.9);
    EXPECT_FLOAT_EQ(world.TimeScale(), 0.25f);
    Run(0.15);
    EXPECT_FLOAT_EQ(world.TimeScale(), 1.0f);
}

// The pause menu sets the flag, then freezes; the effect must not unfreeze the game, even a
// freeze-frame effect whose scale is the pause's own 0.
TEST_F(ActionCameras, WithTheFlagSetTheScaleBelongsToTheOtherSystem) {
    camera->slowMotionScale = 0;
    camera->SlowMotion();
    Run(0.2);
    camera->otherTimeSystem = true;
    world.SetTimeScale(0);
    Run(2);
    EXPECT_EQ(world.TimeScale(), 0.0f);

    world.SetTimeScale(0.5f);
    camera->SlowMotion();
    EXPECT_EQ(world.TimeScale(), 0.5f) << "no effect starts while the flag is set";
}

TEST_F(ActionCameras, AScaleSomeoneElseSetDuringTheEffectIsLeftAlone) {
    camera->SlowMotion();
    world.SetTimeScale(0);  // a game over freezes without touching the camera
    Run(2);
    EXPECT_EQ(world.TimeScale(), 0.0f);
}

TEST_F(ActionCameras, LeavingTheSceneInSlowMotionRestoresTheScale) {
    camera->SlowMotion();
    world.Destroy(object);
    EXPECT_EQ(world.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace holdout::test
