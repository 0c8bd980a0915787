// The weapons rely on a HUD, on the director of their mode flag and on an enemy controller
// behind every "Enemy" collider; without any of them they go on, skipping only what needs it.
#include <gtest/gtest.h>

#include "game/weapons/bita_controller.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_controller.h"
#include "weapon_rig.h"

namespace holdout::test {
namespace {

TEST(MissingPieces, WithoutAHudTheWeaponsFireReloadAndSwitch) {
    WeaponRig rig(/*withHud=*/false);
    auto* pistol = rig.AddWeapon<WeaponController>("Pistolet", [](WeaponController& g) { g._bullets = 1; });
    auto* shotgun = rig.AddWeapon<ShotgunController>("Shotgun");
    auto* bat = rig.AddWeapon<BitaController>("Bita");
    auto* smg = rig.AddWeapon<WeaponController>("Mp5");
    rig.Frame(60);
    rig.Press(controls::kAttackButton);
    rig.Press(controls::kReloadButton);
    EXPECT_EQ(pistol->_bullets, 30);
    for (int i = 0; i < 4; ++i) {
        rig.Press(controls::kRightButton);
        rig.Frame(60);
        rig.Press(controls::kAttackButton);
    }
    EXPECT_EQ(shotgun->_bullets, 7);
    EXPECT_TRUE(bat->sweengSide);
    EXPECT_EQ(smg->_bullets, 29);
    EXPECT_EQ(pistol->_bullets, 29);
}

TEST(MissingPieces, WithoutTheDirectorAHeadshotStillDealsItsDamage) {
    WeaponRig rig(/*withHud=*/true, /*withDirectors=*/false);
    rig.player->SetLocalPosition({0, 0.2f, 0});  // eye at 1.8
    auto* rifle = rig.AddWeapon<WeaponController>("Kalash");
    auto* shotgun = rig.AddWeapon<ShotgunController>("Shotgun");
    AIController* enemy = rig.AddEnemy({0, 0, 1.2f}, 1000, 3);
    rig.Frame(60);
    rig.Press(controls::kAttackButton);
    EXPECT_EQ(enemy->aiHealth, 940);
    rig.Press(controls::kRightButton);
    rig.Frame(60);
    rig.Press(controls::kAttackButton);
    EXPECT_EQ(enemy->aiHealth, 940 - 15 * 18);
    EXPECT_EQ(rifle->_bullets, 29);
    EXPECT_EQ(shotgun->_bullets, 7);
}

TEST(MissingPieces, AnEnemyWithoutAControllerBleedsAndTakesNothing) {
    WeaponRig rig;
    rig.AddWeapon<WeaponController>("Kalash", [&](WeaponController& g) { g.bloodHit = rig.blood; });
    rig.AddWeapon<ShotgunController>("Shotgun", [&](ShotgunController& g) { g.bloodHit = rig.blood; });
    rig.AddWeapon<BitaController>("Bita", [&](BitaController& b) {
        b.bloodHit = rig.blood;
        b.enemyLayer = kDefaultRaycastLayers;
    });
    rig.player->SetLocalPosition({0, 0.2f, 0});  // eye at 1.8: headshots too
    rig.AddBox("Figure", {0, 1.8f, 1.5f}, {4, 4, 1}, "Enemy");
    for (int weapon = 0; weapon < 3; ++weapon) {
        rig.Frame(60);  // the last weapon's effects are gone
        rig.Press(controls::kAttackButton);
        rig.Frame(15);
        EXPECT_EQ(rig.Count("Blood"), weapon == 1 ? 15 : 1) << weapon;
        rig.Press(controls::kRightButton);
    }
    EXPECT_EQ(rig.survival->hs, 2);
}

}  // namespace
}  // namespace holdout::test
