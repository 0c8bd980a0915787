/*
 * Drives the bat through simulated frames with held or pressed buttons, and checks its swings, the
 * delayed blow, its reach, its layer mask and what it changes on the HUD and the camera. A press
 * starts a swing at once, but the blow lands about 0.2 s later, so tests run further frames before
 * they read an enemy's health. Enemies start at 100 and lose 50 to a blow.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/weapons/bita_controller.h"
#include "game/weapons/weapon_controller.h"
#include "platform/anim/animation.h"
#include "platform/anim/animations.h"
#include "platform/anim/clip_library.h"
#include "platform/physics/rigidbody.h"
#include "weapon_rig.h"

namespace holdout::test {
namespace {

// A rig already holding a bat whose model has both swing clips. The clip library is installed
// before the bat is added, and ten frames have run before a test body begins.
struct Bat : ::testing::Test {
    WeaponRig rig;
    Animation* swings = nullptr;
    BitaController* bat = nullptr;

    Bat() {
        auto library = std::make_shared<ClipLibrary>();
        library->Add(Clip{"MeleeSwingLeft", 0.4f, false, {}, {}});
        library->Add(Clip{"MeleeSwingRight", 0.4f, false, {}, {}});
        rig.world.Get<Animations>().SetLibrary(library);
        bat = rig.AddWeapon<BitaController>("Bita", [this](BitaController& b) {
            Object* model = rig.world.CreateDormantObject("Model", &b.GetObject());
            swings = model->AddComponent<Animation>();
            swings->clips = {"MeleeSwingLeft", "MeleeSwingRight"};
            b.animObject = model;
            b.bloodHit = rig.blood;
            b.enemyLayer = kDefaultRaycastLayers;
        });
        rig.Frame(10);
    }
    // An enemy of a box whose near face is distance units ahead of the eye.
    AIController* EnemyAhead(float distance) {
        // The box is one unit deep, so its centre lies half a unit beyond the wanted near face: a
        // distance of 1.9 puts the centre at 2.4.
        Object* box = rig.AddBox("Enemy", {0, WeaponRig::kEyeHeight, distance + 0.5f}, {1, 1, 1}, "Enemy");
        auto* enemy = box->AddComponent<AIController>();
        rig.Frame();
        return enemy;
    }
};

TEST_F(Bat, SwingsAlternateAndOneBlowLands0Point2SecondsAfterTheFirstOfTwoQuickPresses) {
    AIController* enemy = EnemyAhead(1);
    // The press is seen in the next frame, one step later than the present time.
    const double first = rig.world.Time() + WeaponRig::kStep;
    rig.input.held.emplace(controls::kAttackButton);
    rig.Frame();
    EXPECT_TRUE(bat->sweengSide);
    EXPECT_TRUE(swings->IsPlaying("MeleeSwingLeft"));
    rig.input.held.clear();
    rig.Frame(8);  // the second press 0.18 s after the first, its blow still pending
    rig.input.held.emplace(controls::kAttackButton);
    double blow = -1;
    int blows = 0, health = enemy->aiHealth;
    // The second press starts the other swing but adds no blow and does not postpone the pending
    // one. Thirty frames, 0.6 s, leave room for a second blow to show itself if there were one.
    for (int frame = 0; frame < 30; ++frame) {
        rig.Frame();
        // Asked in the first frame only, since the 0.4 s clip ends before the loop does.
        if (frame == 0) {
            EXPECT_TRUE(swings->IsPlaying("MeleeSwingRight"));
        }
        rig.input.held.clear();
        if (enemy->aiHealth != health) {
            ++blows;
            blow = rig.world.Time();
            health = enemy->aiHealth;
        }
    }
    EXPECT_FALSE(bat->sweengSide);
    EXPECT_EQ(blows, 1);
    // A blow can land only on a frame, so it may be up to one step off 0.2 s.
    EXPECT_NEAR(blow - first, 0.2, WeaponRig::kStep + 1e-4);
    EXPECT_EQ(enemy->aiHealth, 50);
    EXPECT_EQ(rig.Count("Blood"), 1);
}

TEST_F(Bat, StrikesSurfacesUpToTwoUnitsAhead) {
    for (float distance : {1.9f, 2.1f}) {
        SCOPED_TRACE(distance);
        AIController* enemy = EnemyAhead(distance);
        rig.Press(controls::kAttackButton);
        // Fifteen frames are 0.3 s, enough for the delayed blow.
        rig.Frame(15);
        EXPECT_EQ(enemy->aiHealth < 100, distance < 2);
        // Removed so that the nearer enemy cannot take the blow meant for the next one.
        rig.world.Destroy(&enemy->GetObject());
    }
}

TEST_F(Bat, PushesAnEnemyWithABodyAndDamagesIt) {
    AIController* enemy = EnemyAhead(1);
    auto* body = enemy->GetObject().AddComponent<Rigidbody>();
    // Without gravity the box stays level with the eye until the blow lands, and its forward speed
    // comes from the push.
    body->useGravity = false;
    rig.Frame();
    rig.Press(controls::kAttackButton);
    rig.Frame(12);
    EXPECT_EQ(enemy->aiHealth, 50);
    EXPECT_GT(body->Velocity().z, 0.01f);
}

TEST_F(Bat, WithNoLayersItNeverStrikes) {
    // An empty mask leaves the blow nothing to hit, though the enemy is within reach.
    bat->enemyLayer = 0;
    AIController* enemy = EnemyAhead(1);
    rig.Press(controls::kAttackButton);
    rig.Frame(15);
    EXPECT_EQ(enemy->aiHealth, 100);
}

TEST_F(Bat, HidesTheZoomAndReloadButtonsWhileHeldAndBringsTheNearPlaneClose) {
    EXPECT_TRUE(rig.Shown(rig.hud->bitaImage));
    EXPECT_FALSE(rig.Shown(rig.hud->zoomButton));
    EXPECT_FALSE(rig.Shown(rig.hud->reloadButton));
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane, 0.01f);
    rig.AddWeapon<WeaponController>("Pistolet");
    rig.Press(controls::kRightButton);
    EXPECT_FALSE(rig.Shown(rig.hud->bitaImage));
    EXPECT_TRUE(rig.Shown(rig.hud->zoomButton));
    EXPECT_TRUE(rig.Shown(rig.hud->reloadButton));
    EXPECT_FLOAT_EQ(rig.camera->nearClipPlane, 0.01f);  // nothing sets it back
    rig.Press(controls::kLeftButton);
    EXPECT_FALSE(rig.Shown(rig.hud->zoomButton));
}

}  // namespace
}  // namespace holdout::test
