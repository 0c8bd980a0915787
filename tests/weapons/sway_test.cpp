/*
 * Checks two motions of a held weapon: the walk bob, which moves the holder by the movement axes,
 * and the look sway, which moves the gun against the mouse. Both work out a target offset and ease
 * towards it at a rate, covering rate times step of the remaining way at each step. Tests set axes
 * or flags, run a known number of frames of 0.02 s, and compare factors, rate and position. The
 * first step sees no axes yet, so motion lags the frame count by one step.
 */
#include <gtest/gtest.h>

#include "game/weapons/sway_motion.h"
#include "game/weapons/weapon_smouth.h"
#include "weapon_rig.h"

namespace holdout::test {
namespace {

constexpr float kTolerance = 1e-5f;

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The walk bob after a number of physics steps with the axes held from the start (the first
// step sees the axes of no frame yet, as a game's first frame does).
TEST(WalkBob, OffsetsRateAndTargetFollowTheAxesTheGunAndTheZoom) {
    const Vec3 zoom{-0.07f, 0.02f, 0};
    const Vec3 zoomMp5{-0.0235f, 0.004f, 0};
    struct Case {
        const char* what;
        float h, v;
        bool mp5, zoomed;
        int steps;
        float factorX, factorY, smooth;
        Vec3 base;
    };
    // The dip is 0.017 times the forward axis, whichever its sign, and the sideways shift 0.0085
    // times the strafe, opposite to it; the submachine gun holds both to 0.007. With the first
    // step lost, 21 steps are 0.4 s into a cycle, past the 0.3 s hold, and 38 are 0.74 s, 0.04 s
    // into the next cycle's hold.
    const Case cases[] = {
        {"strafing alone makes no bob", 1, 0, false, false, 30, 0, 0, 3, {}},
        {"first 0.3 s of a cycle holds still", 0.5f, 1, false, false, 6, 0, 0, 2.5f, {}},
        {"then dips and shifts against the strafe", 0.5f, 1, false, false, 21, -0.00425f, -0.017f, 1.7f, {}},
        {"walking backward dips the same", 0.5f, -1, false, false, 21, -0.00425f, -0.017f, 1.7f, {}},
        {"a slow walk dips less", 0, 0.5f, false, false, 21, 0, -0.0085f, 1.7f, {}},
        {"the submachine gun's limit", 1, 1, true, false, 21, -0.007f, -0.007f, 1.7f, {}},
        {"the bob goes on in the aiming position", 0.5f, 1, false, true, 21, -0.00425f, -0.017f, 1.7f, zoom},
        {"the submachine gun's aiming position", 0, 1, true, true, 21, 0, -0.007f, 1.7f, zoomMp5},
        {"the cycle starts again after 0.7 s", 0.5f, 1, false, false, 38, 0, 0, 2.5f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponRig rig;
        rig.sway->mp5 = c.mp5;
        rig.sway->enableZoom = c.zoomed;
        rig.Axis(controls::kHorizontal, c.h);
        rig.Axis(controls::kVertical, c.v);
        rig.Frame(c.steps);
        EXPECT_NEAR(rig.sway->factorX, c.factorX, kTolerance);
        EXPECT_NEAR(rig.sway->factorY, c.factorY, kTolerance);
        EXPECT_FLOAT_EQ(rig.sway->smooth, c.smooth);
        // The bob is added to the resting or aiming position, so aiming moves the centre without
        // stopping the bob.
        ExpectNear(rig.sway->end, c.base + Vec3{c.factorX, c.factorY, 0});
    }
}

TEST(WalkBob, EasesByTheStepTimesTheRate) {
    WeaponRig rig;
    rig.holder->SetLocalPosition({0.1f, -0.1f, 0});
    rig.Axis(controls::kHorizontal, 1);  // strafing: back to rest at rate 3
    rig.Frame();
    // Rate 3 for 0.02 s covers 6 percent of the way to rest, so 0.1 becomes 0.094.
    ExpectNear(rig.holder->localPosition, Vec3{0.1f, -0.1f, 0} * (1 - 3 * WeaponRig::kStep));

    // Rate 25 moves half the way per 0.02 s step; a factor above 1 lands on the target.
    rig.sway->EnableZoom(true);
    // Starting from zero makes the expected position half of the aiming offset.
    rig.holder->SetLocalPosition({});
    rig.Frame();
    ExpectNear(rig.holder->localPosition, Vec3{-0.035f, 0.01f, 0});
    // 60 * 0.02 is 1.2, which would overshoot the target if the factor were not held to 1.
    EaseToward(*rig.holder, {1, 2, 3}, WeaponRig::kStep, 60);
    ExpectNear(rig.holder->localPosition, Vec3{1, 2, 3});
}

TEST(WalkBob, FollowsFastForTwoTenthsOfASecondAfterAZoomChange) {
    WeaponRig rig;
    rig.Frame();
    rig.sway->EnableZoom(true);
    EXPECT_FLOAT_EQ(rig.sway->_t, 0.2f);
    // Nine steps use up 0.18 of the 0.2 s. The tenth falls on the limit, where rounding decides,
    // so the test steps over it and looks again after the eleventh.
    for (int step = 1; step <= 9; ++step) {
        rig.Frame();
        EXPECT_FLOAT_EQ(rig.sway->smooth, 25) << step;
    }
    rig.Frame(2);
    EXPECT_FLOAT_EQ(rig.sway->smooth, 3);
    // Expired, it stays just below zero.
    const float expired = rig.sway->_t;
    EXPECT_LT(expired, 0);
    // Further frames leave the timer alone, so it does not keep counting down.
    rig.Frame(5);
    EXPECT_FLOAT_EQ(rig.sway->_t, expired);
}

TEST(WalkBob, EnablingResetsThePositionsWhateverWasConfigured) {
    WeaponRig rig;
    // The values are written while it is disabled, so that enabling it again is what replaces
    // them.
    rig.sway->SetEnabled(false);
    rig.sway->def = {1, 1, 1};
    rig.sway->defZoom = {2, 2, 2};
    rig.sway->defZoomMp5 = {3, 3, 3};
    rig.sway->enableZoom = true;
    rig.sway->mp5 = true;
    rig.sway->t = 0.25f;
    rig.sway->SetEnabled(true);
    EXPECT_EQ(rig.sway->def, (Vec3{0, 0, 0}));
    EXPECT_EQ(rig.sway->defZoom, (Vec3{-0.07f, 0.02f, 0}));
    EXPECT_EQ(rig.sway->defZoomMp5, (Vec3{-0.0235f, 0.004f, 0}));
    // Enabling restores the three positions only; the zoom and gun flags and the time within the
    // cycle are kept.
    EXPECT_TRUE(rig.sway->enableZoom);
    EXPECT_TRUE(rig.sway->mp5);
    EXPECT_FLOAT_EQ(rig.sway->t, 0.25f);
}

TEST(WalkBob, DisabledItNeitherSamplesNorMoves) {
    WeaponRig rig;
    rig.sway->SetEnabled(false);
    // Away from rest, so that even easing back would show as movement.
    rig.holder->SetLocalPosition({0, -0.3f, 0});
    rig.Axis(controls::kVertical, 1);
    rig.Frame(20);
    EXPECT_EQ(rig.holder->localPosition, (Vec3{0, -0.3f, 0}));
    EXPECT_EQ(rig.sway->v, 0);
}

TEST(LookSway, TrailsAgainstTheLookWithinItsLimit) {
    WeaponRig rig;
    Object* gun = rig.world.CreateObject("Gun", rig.holder);
    // Set before the component is added, because the sway takes this place as its centre.
    gun->SetLocalPosition({0.1f, -0.1f, 0.3f});
    auto* look = gun->AddComponent<WeaponSmouth>();
    look->smooth = 5;
    rig.Axis(controls::kMouseX, 3);    // -0.03 to the left
    rig.Axis(controls::kMouseY, -20);  // +0.2 up, held to 0.05
    rig.Frame(2);                      // the first step saw no look yet: it stayed at rest
    EXPECT_EQ(look->def, (Vec3{0.1f, -0.1f, 0.3f}));
    EXPECT_NEAR(look->factorX, -0.03f, kTolerance);
    EXPECT_NEAR(look->factorY, 0.05f, kTolerance);
    // The target is the centre plus both factors: 0.1 - 0.03 and -0.1 + 0.05. One step at rate 5
    // covers a tenth of the way, giving 0.097 and -0.095.
    ExpectNear(gun->localPosition, Lerp({0.1f, -0.1f, 0.3f}, {0.07f, -0.05f, 0.3f}, 5 * WeaponRig::kStep));
}

}  // namespace
}  // namespace holdout::test
