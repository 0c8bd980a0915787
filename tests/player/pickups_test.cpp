/*
 * Checks what each kind of crate gives the player, that it gives it once, and how the crate then
 * disappears. The rig builds a player with four weapons and makes crates asleep, so that their
 * fields are set before they wake. Most tests call the crate's trigger handler directly through
 * Touch and then read health, ammunition, the weapon list or the HUD text. Only the falling crate
 * test relies on the physics to report a contact.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/player/ammo_pickup.h"
#include "game/player/fps_controller1.h"
#include "game/player/health_pickup.h"
#include "game/player/player_health.h"
#include "game/player/random_pickup.h"
#include "game/player/run_pickup.h"
#include "game/player/weapon_pickup.h"
#include "game/weapons/shotgun_controller.h"
#include "game/weapons/weapon_controller.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/view/renderer.h"
#include "weapons/weapon_rig.h"

namespace holdout::test {
namespace {

// The weapon rig's player with health, a body to walk into crates with, and the four
// pickable weapons by number: the pistol (held) and the shotgun carried, the rifle and the
// submachine gun not.
struct PickupRig : WeaponRig {
    // These initialisers run in the order declared, after the WeaponRig base is built, which they
    // need for player and AddWeapon. Moving a weapon's line changes the order in which the weapons
    // are added, while the tests refer to them by number: 0 pistol, 1 rifle, 2 submachine gun, 3
    // shotgun.
    PlayerHealth* health = player->AddComponent<PlayerHealth>();
    CharacterController* body = player->AddComponent<CharacterController>();
    WeaponController* pistol = AddWeapon<WeaponController>("Pistolet", Clip(12, 24));
    WeaponController* rifle = AddWeapon<WeaponController>("Kalash", Clip(30, 10), false);
    WeaponController* smg = AddWeapon<WeaponController>("Mp5", Clip(30, 5), false);
    ShotgunController* shotgun = AddWeapon<ShotgunController>("Shotgun", ShellClip(8, 16));

    // Returns a setup function for AddWeapon that starts the weapon with a full clip. The numbers
    // are captured by value because the function runs after this call has returned.
    static std::function<void(WeaponController&)> Clip(int clip, int reserve) {
        return [=](WeaponController& w) {
            w.bulletsClip = clip;
            w._bullets = clip;
            w.bullets = reserve;
        };
    }
    static std::function<void(ShotgunController&)> ShellClip(int clip, int reserve) {
        return [=](ShotgunController& w) {
            w.bulletsClip = clip;
            w._bullets = clip;
            w.bullets = reserve;
        };
    }

    // A crate at position: a trigger box with its look and sound, and, for a parachute crate,
    // a falling body, the parachute and both effect objects hidden.
    template <class Pickup>
    Pickup* AddCrate(Vec3 position = {0, 0.4f, 3}, const std::function<void(Pickup&)>& configure = {}) {
        // The crate stays dormant until Wake below, so its components, references and the caller's
        // settings are all in place before it comes to life.
        Object* crate = world.CreateDormantObject("Crate");
        crate->SetLocalPosition(position);
        auto* trigger = crate->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {0.8f, 0.8f, 0.8f};
        crate->AddComponent<Renderer>();
        crate->AddComponent<AudioSource>()->clip = "pickup";
        auto* pickup = crate->AddComponent<Pickup>();
        // Compiled only for types derived from ParachutePickup, since other pickups need not have
        // the parachute and effect members.
        if constexpr (std::is_base_of_v<ParachutePickup, Pickup>) {
            crate->AddComponent<Rigidbody>()->drag = 0.9f;
            pickup->parashut = world.CreateDormantObject("Parachute", crate);
            for (ObjectRef* effect : {&pickup->particle1, &pickup->particle2}) {
                Object* o = world.CreateDormantObject("Effect", crate);
                o->SetActive(false);
                *effect = o;
            }
        }
        // Must come before Wake, so that a field such as weaponName already holds the test's value
        // when the crate wakes.
        if (configure) configure(*pickup);
        world.Wake(*crate);
        return pickup;
    }
    // The player walks into the crate, as the trigger reports it.
    void Touch(Component& pickup) { pickup.OnTriggerEnter(*body); }
    bool Holds(const WeaponController* w) const { return w->GetObject().ActiveSelf(); }
};

// True once every renderer on the crate is disabled, and also when it has none. One that is still
// enabled is enough to make it false.
template <class Pickup>
bool Vanished(const Pickup& pickup) {
    for (const Renderer* look : pickup.GetObject().template GetComponents<Renderer>()) {
        if (look->Enabled()) return false;
    }
    return true;
}

// A seed after which the world's next draw from [0, 7) is the outcome.
uint64_t SeedFor(int outcome) {
    // Tries seeds from 1 upwards until the first draw matches. An outcome outside 0 to 6 would
    // never match and the loop would not end.
    for (uint64_t seed = 1;; ++seed) {
        Random random(seed);
        if (random.Range(0, RandomPickup::kOutcomes) == outcome) return seed;
    }
}

TEST(Pickups, EachCrateGivesItsEffectOnceAndGoes) {
    struct Case {
        const char* what;
        std::function<Component*(PickupRig&)> make;
        std::function<float(PickupRig&)> measure;
        float gain;
        float lifetime;  // seconds the taken crate stays
    };
    // The gains follow from the rig: one clip is 8 rounds for the shotgun and 12 for the pistol,
    // and health rises by 25 from 50 to 75.
    const Case cases[] = {
        {"health", [](PickupRig& r) { return r.AddCrate<HealthPickup>(); },
         [](PickupRig& r) { return r.health->currentHealth; }, 25, ParachutePickup::kTakenSeconds},
        {"carried weapon",
         [](PickupRig& r) {
             return r.AddCrate<WeaponPickup>({0, 0.4f, 3}, [](WeaponPickup& p) { p.weaponName = 3; });
         },
         [](PickupRig& r) { return static_cast<float>(r.shotgun->bullets); }, 8, ParachutePickup::kTakenSeconds},
        {"ammunition",
         [](PickupRig& r) {
             return r.AddCrate<AmmoPickup>({0, 0.4f, 3}, [](AmmoPickup& p) { p.weaponName = 0; });
         },
         [](PickupRig& r) { return static_cast<float>(r.pistol->bullets); }, 12, AmmoPickup::kTakenSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickupRig rig;
        rig.health->currentHealth = 50;
        Component* crate = c.make(rig);
        // The reference turns false once the object is destroyed, so it can be tested after the
        // crate is gone, when the plain pointer may no longer be used.
        ObjectRef object = &crate->GetObject();
        const float before = c.measure(rig);
        rig.Touch(*crate);
        // The second touch comes while the taken crate still exists, and must add neither a gain
        // nor another sound.
        rig.Touch(*crate);
        EXPECT_EQ(c.measure(rig), before + c.gain);
        EXPECT_EQ(crate->GetComponent<AudioSource>()->Voices().size(), 1u) << "its sound, once";
        // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
        // lose one. The crate must still exist two frames before that count and be gone one frame
        // after it, which leaves room for float error in the timing.
        const int frames = static_cast<int>(c.lifetime / PickupRig::kStep + 0.5f);
        rig.Frame(frames - 2);
        EXPECT_TRUE(object);
        rig.Frame(3);
        EXPECT_FALSE(object);
    }
}

TEST(Pickups, ATakenParachuteCrateVanishesAndShowsItsPickUpEffect) {
    PickupRig rig;
    HealthPickup* crate = rig.AddCrate<HealthPickup>();
    crate->GetObject().AddComponent<Renderer>();  // a crate drawn as a box and its markings
    ASSERT_EQ(crate->GetObject().GetComponents<Renderer>().size(), 2u);
    EXPECT_FALSE(Vanished(*crate));
    EXPECT_FALSE(crate->particle2->ActiveSelf());
    rig.Touch(*crate);
    EXPECT_TRUE(crate->take);
    EXPECT_TRUE(Vanished(*crate));
    EXPECT_TRUE(crate->particle2->ActiveSelf());
}

TEST(Pickups, HealthIsCappedAtFull) {
    // 90 + 25 would be 115 and is held at 100, while 50 + 25 stays below the cap.
    for (auto [before, after] : {std::pair{90.0f, 100.0f}, {50.0f, 75.0f}, {100.0f, 100.0f}}) {
        PickupRig rig;
        rig.health->currentHealth = before;
        rig.Touch(*rig.AddCrate<HealthPickup>());
        EXPECT_EQ(rig.health->currentHealth, after) << before;
    }
}

TEST(Pickups, ACarriedWeaponGainsAClipAndTheHeldOneStays) {
    PickupRig rig;
    WeaponPickup* crate = rig.AddCrate<WeaponPickup>({0, 0.4f, 3}, [](WeaponPickup& p) { p.weaponName = 3; });
    rig.Touch(*crate);
    EXPECT_EQ(crate->haveWeapon, 1);
    // The clip goes to the reserve, 16 + 8 = 24, and the loaded rounds stay at 8.
    EXPECT_EQ(rig.shotgun->bullets, 24);
    EXPECT_EQ(rig.shotgun->_bullets, 8);
    EXPECT_EQ(rig.change->currentWeapon, 0);
    EXPECT_TRUE(rig.Holds(rig.pistol));
    EXPECT_EQ(rig.change->weaponList.size(), 2u);
}

TEST(Pickups, ANewFirearmArrivesHeldLastWithAFullClipAndEarlierAmmunitionIsLost) {
    PickupRig rig;
    // A partly used clip, so that the 30 loaded rounds expected at the end can only come from the
    // weapon crate.
    rig.smg->_bullets = 3;
    // An ammunition crate for a weapon not carried still fills its reserve...
    rig.Touch(*rig.AddCrate<AmmoPickup>({0, 0.4f, 3}, [](AmmoPickup& p) { p.weaponName = 2; }));
    // The reserve of 5 gains one clip of 30.
    EXPECT_EQ(rig.smg->bullets, 35);
    EXPECT_EQ(rig.AmmoText(), "12 / 24") << "the held pistol's text stays";
    // ...which the weapon crate then empties.
    WeaponPickup* crate = rig.AddCrate<WeaponPickup>({0, 0.4f, 3}, [](WeaponPickup& p) { p.weaponName = 2; });
    rig.Touch(*crate);
    EXPECT_EQ(crate->haveWeapon, 0);
    ASSERT_EQ(rig.change->weaponList.size(), 3u);
    EXPECT_EQ(rig.change->weaponList.back().Get(), &rig.smg->GetObject());
    // An index into weaponList: the new weapon is third, after the pistol and the shotgun.
    EXPECT_EQ(rig.change->currentWeapon, 2);
    EXPECT_TRUE(rig.Holds(rig.smg));
    EXPECT_FALSE(rig.Holds(rig.pistol));
    EXPECT_EQ(rig.smg->_bullets, 30);
    EXPECT_EQ(rig.smg->bullets, 0);
    EXPECT_EQ(rig.AmmoText(), "30 / 0");
}

TEST(Pickups, AnAmmunitionCrateRefreshesTheHudOnlyForTheHeldFirearm) {
    struct Case {
        int weaponName;
        std::string ammoText;
    };
    // Weapon 0 is held, so its text goes from 24 to 24 + 12 = 36. Weapon 1 is not carried and
    // weapon 3 is carried but not held; in both cases the pistol's text must stay.
    for (const Case& c : {Case{0, "12 / 36"}, Case{1, "12 / 24"}, Case{3, "12 / 24"}}) {
        PickupRig rig;
        rig.pistol->AmmoReload();
        rig.Touch(*rig.AddCrate<AmmoPickup>({0, 0.4f, 3}, [&](AmmoPickup& p) { p.weaponName = c.weaponName; }));
        EXPECT_EQ(rig.AmmoText(), c.ammoText) << c.weaponName;
    }
}

TEST(Pickups, TheRandomCratesSevenOutcomes) {
    struct Case {
        int outcome;
        float healthBefore, healthAfter;
        const char* last;  // the weapon carried last afterwards
        bool dying;
    };
    // Outcome 4 heals 25 up to the cap, and 6 takes 12.5, which from 10 leaves -2.5 and starts the
    // death. Outcome 5 changes nothing that is measured here.
    const Case cases[] = {
        {0, 50, 50, "Shotgun", false},  // the carried pistol: one more clip, no new entry
        {1, 50, 50, "Kalash", false},     {2, 50, 50, "Mp5", false},       {3, 50, 50, "Shotgun", false},
        {4, 90, 100, "Shotgun", false},   {4, 50, 75, "Shotgun", false},   {5, 50, 50, "Shotgun", false},
        {6, 50, 37.5f, "Shotgun", false}, {6, 10, -2.5f, "Shotgun", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "outcome " << c.outcome << " at " << c.healthBefore);
        PickupRig rig;
        rig.health->currentHealth = c.healthBefore;
        const int pistolReserve = rig.pistol->bullets, shotgunReserve = rig.shotgun->bullets;
        RandomPickup* crate = rig.AddCrate<RandomPickup>();
        // Seeded after the crate is made and right before the touch, because SeedFor fixes only
        // the very next draw. Any draw in between would shift the outcome.
        rig.world.GetRandom().Seed(SeedFor(c.outcome));
        rig.Touch(*crate);
        EXPECT_EQ(crate->a, c.outcome);
        EXPECT_TRUE(Vanished(*crate));
        EXPECT_TRUE(crate->particle2->ActiveSelf());
        EXPECT_EQ(rig.health->currentHealth, c.healthAfter);
        // The flag reads the other way round from its name: it is true while the player lives and
        // turns false when dying begins.
        EXPECT_EQ(rig.health->startPlayerDie, !c.dying);
        const bool newWeapon = c.outcome == 1 || c.outcome == 2;
        EXPECT_EQ(rig.change->weaponList.size(), newWeapon ? 3u : 2u);
        EXPECT_EQ(rig.change->weaponList.back()->name, c.last);
        EXPECT_EQ(rig.pistol->bullets, pistolReserve + (c.outcome == 0 ? 12 : 0));
        EXPECT_EQ(rig.shotgun->bullets, shotgunReserve + (c.outcome == 3 ? 8 : 0));
    }
}

TEST(Pickups, TheRunCrateStartsTheBoost) {
    PickupRig rig;
    auto* movement = rig.player->AddComponent<FPSController1>();
    rig.Touch(*rig.AddCrate<RunPickup>());
    EXPECT_EQ(movement->moveSpeed, FPSController1::kRunSpeed);
}

TEST(Pickups, AFallingCrateKeepsFallingThroughAnEnemyAndLandsOnTheGround) {
    PickupRig rig;
    // The ground's top is at y = 0, so a crate 0.8 high rests with its centre at 0.4. The enemy
    // box fills y from 2 to 4, right in the path of the fall.
    rig.AddBox("Ground", {0, -0.5f, 10}, {10, 1, 10});
    rig.AddBox("Enemy", {0, 3, 10}, {2, 2, 2}, "Enemy");
    HealthPickup* crate = rig.AddCrate<HealthPickup>({0, 8, 10});
    Object& object = crate->GetObject();
    bool fellThroughEnemy = false;
    // Landing removes the Rigidbody, which ends the loop; the limit of 300 frames keeps a crate
    // that never lands from hanging the test.
    for (int frame = 0; frame < 6 * 50 && crate->GetComponent<Rigidbody>(); ++frame) {
        rig.Frame();
        // Below 2 the crate's centre has passed the enemy's underside. The result is kept across
        // frames, so one such frame is enough.
        fellThroughEnemy |= object.Position().y < 2;
    }
    EXPECT_TRUE(fellThroughEnemy);
    EXPECT_EQ(crate->GetComponent<Rigidbody>(), nullptr) << "landed";
    EXPECT_FALSE(crate->parashut);
    EXPECT_TRUE(crate->particle1->ActiveSelf());
    EXPECT_FALSE(crate->take);
    // The trigger reports the touch a step or two after the box first reaches the ground.
    EXPECT_NEAR(object.Position().y, 0.4f, 0.2f) << "on the ground";
    const Vec3 landed = object.Position();
    rig.Frame(50);
    EXPECT_EQ(object.Position(), landed) << "and it stays there";
}

}  // namespace
}  // namespace holdout::test
