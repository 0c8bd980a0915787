/*
 * Drives weapon switching through simulated button presses and checks which weapon is held, how
 * the holder moves and what happens to the aim. The fixture's rig builds the player; a test fills
 * it through Carry or AddWeapon, then presses buttons, each Press running one frame with the
 * button held and one after its release. Results are read from the weapon index, the active
 * objects and the sway, which is disabled while the holder is lowered and raised and enabled again
 * at rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/weapons/weapon_controller.h"
#include "weapon_rig.h"

namespace holdout::test {
namespace {

// Counts its object's selections.
class Tally : public Component {
public:
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

struct Switching : ::testing::Test {
    WeaponRig rig;
    std::vector<Tally*> weapons;

    // Called on an empty rig, it puts weapons[i] at place i of the carried list, so Held can be
    // compared with currentWeapon. The first weapon starts active, the others inactive.
    void Carry(int count) {
        for (int i = 0; i < count; ++i) weapons.push_back(rig.AddWeapon<Tally>("W" + std::to_string(i)));
    }
    // Returns -1 when no weapon is active. A second active one records a failure without stopping
    // the test, and the later index is returned.
    int Held() const {
        int held = -1;
        for (size_t i = 0; i < weapons.size(); ++i) {
            if (weapons[i]->GetObject().ActiveSelf()) {
                EXPECT_EQ(held, -1) << "two weapons held";
                held = static_cast<int>(i);
            }
        }
        return held;
    }
    // Frames until the holder is back at rest; fails after a second.
    int UntilAtRest() {
        // The frame runs before the check, so a holder already at rest gives 1. A timeout gives
        // -1, which is why callers expect a result above 0.
        for (int frame = 1; frame <= 50; ++frame) {
            rig.Frame();
            if (rig.sway->Enabled()) return frame;
        }
        ADD_FAILURE() << "the holder never came back to rest";
        return -1;
    }
};

TEST_F(Switching, CyclesBothWaysAndWrapsAround) {
    Carry(3);
    // Starts from 0, so the third press wraps from 2 to 0. Presses are two frames apart, well
    // inside a motion, so a switch must not wait for the previous one to finish.
    const std::vector<int> right{1, 2, 0, 1};
    for (int expected : right) {
        rig.Press(controls::kRightButton);
        EXPECT_EQ(rig.change->currentWeapon, expected);
        EXPECT_EQ(Held(), expected);
    }
    const std::vector<int> left{0, 2, 1, 0};
    for (int expected : left) {
        rig.Press(controls::kLeftButton);
        EXPECT_EQ(rig.change->currentWeapon, expected);
        EXPECT_EQ(Held(), expected);
    }
}

TEST_F(Switching, ASwitchLowersAndRaisesTheHolderAndEndsAtRest) {
    Carry(2);
    rig.holder->SetLocalPosition({0.01f, 0.005f, 0});  // a bob under way
    // Set directly instead of through Press, so that exactly one frame runs before the checks. The
    // button stays held, so the frame count below also requires that holding it switches only
    // once.
    rig.input.held.emplace(controls::kRightButton);
    rig.Frame();
    // The first step of the motion runs in the frame of the switch, after that frame's bob step.
    EXPECT_FALSE(rig.sway->Enabled());
    // With a step of 0.02 the bob eases from 0.005 to 0.0047, and the motion then takes off 0.1,
    // giving -0.0953.
    EXPECT_NEAR(rig.holder->localPosition.y, 0.005f * (1 - 3 * WeaponRig::kStep) - 5 * WeaponRig::kStep, 1e-6f);
    float lowest = 0;
    int frames = 1;
    while (!rig.sway->Enabled() && frames < 50) {
        rig.Frame();
        ++frames;
        lowest = std::min(lowest, rig.holder->localPosition.y);
    }
    // Five frames reach only about -0.4953, so a sixth is needed, ending near -0.5953.
    EXPECT_LE(lowest, -0.5f);
    EXPECT_EQ(rig.holder->localPosition, Vec3::Zero());
    EXPECT_TRUE(rig.sway->Enabled());
    // 0.1 units a frame: six frames down past -0.5, five up past -0.1, then the snap.
    EXPECT_EQ(frames, 12);
}

TEST_F(Switching, BothButtonsInOneFrameGoRightThenLeft) {
    Carry(3);
    rig.Press(controls::kRightButton, controls::kLeftButton);
    EXPECT_EQ(rig.change->currentWeapon, 0);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(weapons[0]->disables, 1);
    EXPECT_EQ(weapons[0]->enables, 2);  // at creation, and once by the switch
    // Created inactive, so its single enable and disable both come from passing through it within
    // that one frame.
    EXPECT_EQ(weapons[1]->enables, 1);
    EXPECT_EQ(weapons[1]->disables, 1);
    EXPECT_GT(UntilAtRest(), 0);
    EXPECT_EQ(rig.holder->localPosition, Vec3::Zero());
}

TEST_F(Switching, ASwitchDuringTheMotionTakesItOver) {
    Carry(3);
    // Press adds two frames of its own, so the second switch comes after 4, 8 or 11 frames.
    for (int frames_between : {2, 6, 9}) {
        SCOPED_TRACE(frames_between);
        rig.Press(controls::kRightButton);
        rig.Frame(frames_between);  // lowering, or already raising
        rig.Press(controls::kRightButton);
        EXPECT_GT(UntilAtRest(), 0);
        EXPECT_EQ(rig.holder->localPosition, Vec3::Zero());
        // Longer than a whole motion, so a leftover of the replaced one would show up as movement
        // or a disabled sway.
        rig.Frame(20);
        EXPECT_TRUE(rig.sway->Enabled());
        EXPECT_EQ(rig.holder->localPosition.y, 0);
    }
}

TEST_F(Switching, OneWeaponDoesNothing) {
    Carry(1);
    // Values of a weapon being aimed: a real switch would reset them to 55 and false.
    rig.camera->fieldOfView = 40;
    rig.sway->enableZoom = true;
    rig.Press(controls::kRightButton);
    rig.Press(controls::kLeftButton);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(weapons[0]->disables, 0);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 40);
    EXPECT_TRUE(rig.sway->enableZoom);
    EXPECT_TRUE(rig.sway->Enabled());
}

TEST_F(Switching, ResetsTheCameraAndAimButNotTheWeaponsOwnZoom) {
    auto* pistol = rig.AddWeapon<WeaponController>("Pistolet");
    auto* rifle = rig.AddWeapon<WeaponController>("Kalash");
    rig.Press(controls::kZoomButton);
    ASSERT_TRUE(pistol->_zoom);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 40);
    EXPECT_TRUE(rig.sway->enableZoom);

    rig.Press(controls::kRightButton);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 55);
    EXPECT_FALSE(rig.sway->enableZoom);
    EXPECT_FLOAT_EQ(rig.sway->_t, 0.2f);
    EXPECT_TRUE(pistol->_zoom);
    EXPECT_FALSE(rifle->_zoom);

    // Back on the pistol, its first press turns the zoom off (already off), the second on.
    rig.Press(controls::kLeftButton);
    rig.Press(controls::kZoomButton);
    EXPECT_FALSE(pistol->_zoom);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 55);
    EXPECT_FALSE(rig.sway->enableZoom);
    rig.Press(controls::kZoomButton);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 40);
    EXPECT_TRUE(rig.sway->enableZoom);
}

TEST_F(Switching, NewWeaponSelectsTheLastCarried) {
    Carry(2);
    // Not carried yet: the rig lists it only among all weapons, and the next line appends it at
    // place 2.
    Tally* picked = rig.AddWeapon<Tally>("Picked", {}, false);
    rig.change->weaponList.push_back(&picked->GetObject());
    rig.change->NewWeapon();
    EXPECT_EQ(rig.change->currentWeapon, 2);
    EXPECT_TRUE(picked->GetObject().ActiveSelf());
    EXPECT_FALSE(weapons[0]->GetObject().ActiveSelf());
    EXPECT_FALSE(rig.sway->Enabled());
    EXPECT_GT(UntilAtRest(), 0);
}

TEST_F(Switching, NumberKeysPickACarriedWeaponByItsPlaceThroughTheSameSteps) {
    Carry(3);
    rig.camera->fieldOfView = 40;  // aiming
    rig.sway->enableZoom = true;
    rig.Press(controls::kWeaponSlotButtons[2]);
    EXPECT_EQ(rig.change->currentWeapon, 2);
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(weapons[0]->disables, 1);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 55) << "put away like any switch";
    EXPECT_FALSE(rig.sway->enableZoom);
    EXPECT_FALSE(rig.sway->Enabled()) << "lowered and raised like any switch";
    // The holder must be at rest here, or the enabled sway checked below would not prove that the
    // ignored presses started no motion.
    EXPECT_GT(UntilAtRest(), 0);

    rig.Press(controls::kWeaponSlotButtons[2]);  // the one held
    rig.Press(controls::kWeaponSlotButtons[3]);  // nothing carried there
    rig.Press(controls::kWeaponSlotButtons[4]);
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(weapons[2]->disables, 0);
    EXPECT_TRUE(rig.sway->Enabled());

    rig.Press(controls::kWeaponSlotButtons[0]);
    EXPECT_EQ(Held(), 0);
    // From place 0 this gives 1; a cycle still counting from 2 would wrap to 0.
    rig.Press(controls::kRightButton);  // the cycle goes on from the picked place
    EXPECT_EQ(Held(), 1);
}

}  // namespace
}  // namespace holdout::test
