/*
 * Checks the shotgun's fan of pellets, its reach, its headshots and its shell-by-shell loading.
 * Results are read from the impact effects left in the world, from enemy health and from the gun's
 * counters. Shoot gives the gun time to become ready and then presses once; the loading tests hold
 * or press the buttons themselves and track the counters over time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/destroy_ai.h"
#include "game/weapons/shotgun_controller.h"
#include "weapon_rig.h"

namespace holdout::test {
namespace {

struct Shotgun : ::testing::Test {
    WeaponRig rig;
    // Built from rig, which must therefore be declared before it.
    ShotgunController* gun = rig.AddWeapon<ShotgunController>("Shotgun", [this](ShotgunController& g) {
        g.metalHit = rig.metal;
        g.bloodHit = rig.blood;
    });

    // Frames until the shotgun is ready, then one press.
    void Shoot() {
        // Sixty frames are 1.2 s, longer than the wait after a shot or a loaded shell.
        rig.Frame(60);
        rig.Press(controls::kAttackButton);
    }
};

TEST_F(Shotgun, APointBlankShotIsFifteenPelletsAndOneHeadshot) {
    // Eye at 1.69: some pellets strike above 1.7, most below.
    rig.player->SetLocalPosition({0, 0.09f, 0});
    AIController* enemy = rig.AddEnemy({0, 0, 1.2f}, 3000, 3);  // tall: no pellet passes over
    // Offsets reach 0.12 per unit of distance, so at about one unit the pellets land between
    // roughly 1.57 and 1.81, on both sides of 1.7.
    Shoot();
    ASSERT_EQ(rig.Count("Blood"), 15);
    int expected = 0, heads = 0;
    for (Object* o : rig.world.AllObjects()) {
        if (o->name != "Blood") continue;
        // The expected damage is rebuilt from where the effects lie: 18 for a pellet above 1.7 and
        // 6 for the others.
        const bool head = o->Position().y > 1.7f;
        heads += head;
        expected += head ? 18 : 6;
    }
    EXPECT_GT(heads, 0);
    EXPECT_LT(heads, 15);
    EXPECT_EQ(3000 - enemy->aiHealth, expected);
    // Several pellets hit the head, yet the shot counts as one headshot and costs one shell.
    EXPECT_EQ(rig.survival->hs, 1);
    EXPECT_EQ(gun->_bullets, 7);
    EXPECT_EQ(rig.AmmoText(), "7 / 16");
    EXPECT_LE(std::abs(gun->xRange), 0.12f);
    EXPECT_LE(std::abs(gun->yRange), 0.12f);
}

TEST_F(Shotgun, PelletsReachFiftyUnits) {
    for (float distance : {49.9f, 50.1f}) {
        SCOPED_TRACE(distance);
        Object* wall = rig.AddBox("Enemy", {0, WeaponRig::kEyeHeight, distance + 0.1f}, {40, 40, 0.2f}, "Enemy");
        // AddBox gives only a tagged box; the controller is what can lose health.
        auto* enemy = wall->AddComponent<AIController>();
        enemy->aiHealth = 1000;
        Shoot();
        // Only pellets near the middle of the fan reach a wall 49.9 units ahead.
        int landed = 0;
        for (Object* o : rig.world.AllObjects()) {
            if (o->name != "Blood") continue;
            ++landed;
            // The limit holds along each pellet's own path. At 49.9 ahead, a pellet within 50
            // units can be at most about 3.2 off the axis, while the fan's edge would be near 6.
            EXPECT_LE(Distance(o->Position(), rig.eye->Position()), 50.001f);
        }
        EXPECT_EQ(landed > 0, distance < 50);
        EXPECT_EQ(enemy->aiHealth < 1000, distance < 50);
        // Otherwise this wall would catch the pellets meant for the further one.
        rig.world.Destroy(wall);
    }
}

TEST_F(Shotgun, RemainsTakeNothingAndStopThePellets) {
    Object* remains = rig.AddBox("Remains", {0, 1, 2}, {4, 4, 0.2f}, "Enemy");
    // The box is tagged as an enemy but has no controller. Its pellets leave neither blood nor
    // metal, and the enemy behind it stays whole.
    remains->AddComponent<DestroyAI>()->SetEnabled(false);  // kept whole, not yet stripped
    AIController* behind = rig.AddEnemy({0, 0, 4});
    Shoot();
    EXPECT_EQ(rig.Count("Blood"), 0);
    EXPECT_EQ(rig.Count("Metal"), 0);
    EXPECT_EQ(behind->aiHealth, 1000);
    EXPECT_EQ(rig.survival->hs, 0);
}

TEST_F(Shotgun, HoldingReloadLoadsOneShellPerElevenTwelfthsOfFireSpeedAndNeverFires) {
    gun->_bullets = 2;
    gun->bullets = 10;
    rig.Frame(60);
    rig.input.held.emplace(controls::kReloadButton);
    std::vector<double> loads;
    int shells = gun->_bullets;
    // Six shells are missing, from 2 to 8, and the reserve falls from 10 to 4. The limit of 400
    // frames, 8 s, ends the loop if loading stalls.
    for (int frame = 0; frame < 400 && gun->_bullets < gun->bulletsClip; ++frame) {
        // Presses of the trigger now and then change nothing.
        if (frame % 7 == 3) rig.input.held.emplace(controls::kAttackButton);
        else rig.input.held.erase(std::string(controls::kAttackButton));
        rig.Frame();
        // A shot would lower the count, so any drop shows that the trigger was obeyed.
        ASSERT_GE(gun->_bullets, shells) << "a shot while loading";
        if (gun->_bullets > shells) loads.push_back(rig.world.Time());
        shells = gun->_bullets;
    }
    EXPECT_EQ(gun->_bullets, 8);
    EXPECT_EQ(gun->bullets, 4);
    rig.Frame(60);  // full: held, it loads no more
    EXPECT_EQ(gun->bullets, 4);
    ASSERT_EQ(loads.size(), 6u);
    // The pause is fireSpeed divided by 1.1. A shell can go in only on a frame, so a pause may run
    // up to one step longer but not shorter.
    const double interval = gun->fireSpeed / 1.1;
    for (size_t i = 1; i < loads.size(); ++i) {
        EXPECT_GE(loads[i] - loads[i - 1], interval - 1e-4) << i;
        EXPECT_LE(loads[i] - loads[i - 1], interval + WeaponRig::kStep + 1e-4) << i;
    }
    EXPECT_EQ(rig.AmmoText(), "8 / 4");
}

TEST_F(Shotgun, AnEmptyMagazineLoadsAShellInsteadAndTheNextShotWaitsAFullFireSpeed) {
    gun->_bullets = 0;
    Shoot();
    // The press moved one shell from the reserve, 16 to 15, and fired nothing.
    EXPECT_EQ(gun->_bullets, 1);
    EXPECT_EQ(gun->bullets, 15);
    EXPECT_EQ(rig.Count("Metal") + rig.Count("Blood"), 0);
    rig.Frame(50);  // 1.04 s since the load: not yet
    rig.Press(controls::kAttackButton);
    EXPECT_EQ(gun->_bullets, 1);
    // These frames put the next press at about 1.14 s after the load, late enough to fire.
    rig.Frame(3);
    rig.Press(controls::kAttackButton);
    EXPECT_EQ(gun->_bullets, 0);
}

TEST_F(Shotgun, ShowsItsIconAndTheAmmunitionWhileHeld) {
    EXPECT_TRUE(rig.Shown(rig.hud->shotgunImage));
    EXPECT_TRUE(rig.Shown(rig.hud->ammoText));
    EXPECT_EQ(rig.AmmoText(), "8 / 16");
    // Putting the gun away takes down both its icon and the ammunition text.
    gun->GetObject().SetActive(false);
    EXPECT_FALSE(rig.Shown(rig.hud->shotgunImage));
    EXPECT_FALSE(rig.Shown(rig.hud->ammoText));
}

}  // namespace
}  // namespace holdout::test
