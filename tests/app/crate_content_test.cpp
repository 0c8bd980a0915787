// The supply crates as content builds them: every kind in the Survival director's supplies,
// each set up the way its pickup expects and named after the weapon its number gives.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "game/directors/level_script.h"
#include "game/directors/level_script1.h"
#include "game/player/ammo_pickup.h"
#include "game/player/health_pickup.h"
#include "game/player/random_pickup.h"
#include "game/player/run_pickup.h"
#include "game/player/weapon_pickup.h"
#include "game/weapons/weapon_change.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/view/renderer.h"

namespace holdout::test {
namespace {

// Instantiates the crates listed by the Survival director and checks their components, then casts
// rays down on the arenas to see where crates would land. Both tests load the content, set up a
// world from it and take a director from the loaded scene. Crate names are checked against the
// player's own weapon list, so reordering that list without renaming the crates fails. The crates
// are examined as built, as no frame runs after they are made.
TEST(CrateContent, TheSurvivalSuppliesHoldEveryKindEachSetUpForItsPickup) {
    RegisterAllTypes();
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(HOLDOUT_CONTENT_DIR, error);
    ASSERT_TRUE(content) << error;
    World world(3);
    world.GetLog().SetEcho(false);
    SetUpGameWorld(world, *content, "");
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    const LevelScript* director = world.FindFirst<LevelScript>();
    ASSERT_NE(director, nullptr);

    // The weapon each number names, as the player carries them.
    std::vector<std::string> weaponNames;
    const Object* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The position in this list is the weapon number that pickups carry, so the order must be
    // kept.
    for (const ObjectRef& weapon : player->GetComponent<WeaponChange>()->AllWeaponList)
        weaponNames.push_back(weapon->name);
    // A number outside the list gives a text that matches no crate, so the test fails with a
    // message instead of reading past the end.
    auto crateOf = [&](int weaponName, const std::string& suffix) {
        return weaponName >= 0 && weaponName < static_cast<int>(weaponNames.size()) ? weaponNames[weaponName] + suffix
                                                                                    : std::string("(no weapon)");
    };

    // A set, so two crates of the same kind count once; a kind that is missing or unexpected shows
    // in the comparison at the end.
    std::set<std::pair<std::string, int>> kinds;  // pickup type, weapon number (-1: none)
    for (const TemplateRef& crate : director->ammoList) {
        SCOPED_TRACE(crate->Name());
        Object* o = world.Instantiate(crate, {0, 50, 0}, Quat::Identity());
        EXPECT_EQ(o->tag, "Crate");
        const std::vector<Collider*> colliders = o->GetComponents<Collider>();
        ASSERT_FALSE(colliders.empty());
        // The trigger has to be the last collider. An ammo crate's first one must be solid, so it
        // needs at least two, while the other crates have a single collider that is both first and
        // last.
        EXPECT_TRUE(colliders.back()->isTrigger) << "the volume the player walks into";
        ASSERT_NE(o->GetComponent<Rigidbody>(), nullptr) << "it falls";
        EXPECT_FALSE(o->GetComponent<AudioSource>()->clip.empty());
        EXPECT_NE(o->GetComponent<Renderer>(), nullptr);
        // Ammo crates are done here, as the parachute and effect checks below do not apply to
        // them.
        if (const auto* ammo = o->GetComponent<AmmoPickup>()) {
            kinds.insert({"AmmoPickup", ammo->weaponName});
            EXPECT_EQ(crate->Name(), crateOf(ammo->weaponName, "AmmoCrate"));
            EXPECT_FALSE(colliders.front()->isTrigger) << "a plain crate rests on the ground as a body";
            continue;
        }
        // Looks the pickup up by its base type, which covers the health, random, run and weapon
        // kinds; Type() then gives the actual one for the set.
        const auto* pickup = o->GetComponent<ParachutePickup>();
        ASSERT_NE(pickup, nullptr);
        // Null on the kinds that give no weapon, which are recorded with -1 and have no weapon
        // name to compare.
        const auto* weapon = o->GetComponent<WeaponPickup>();
        kinds.insert({pickup->Type().name, weapon ? weapon->weaponName : -1});
        if (weapon) {
            EXPECT_EQ(crate->Name(), crateOf(weapon->weaponName, "Crate"));
        }
        EXPECT_EQ(colliders.size(), 1u) << "the trigger is the falling body";
        ASSERT_TRUE(pickup->parashut);
        EXPECT_TRUE(pickup->parashut->ActiveSelf());
        for (const ObjectRef& effect : {pickup->particle1, pickup->particle2}) {
            ASSERT_TRUE(effect);
            EXPECT_FALSE(effect->ActiveSelf()) << effect->name << " shows only when its moment comes";
        }
    }
    // Eleven kinds: three without a weapon, then four weapons, each as a weapon crate and as an
    // ammo crate.
    const std::set<std::pair<std::string, int>> expected = {
        {"HealthPickup", -1}, {"RandomPickup", -1}, {"RunPickup", -1},   {"WeaponPickup", 0},
        {"WeaponPickup", 1},  {"WeaponPickup", 2},  {"WeaponPickup", 3}, {"AmmoPickup", 0},
        {"AmmoPickup", 1},    {"AmmoPickup", 2},    {"AmmoPickup", 3},
    };
    EXPECT_EQ(kinds, expected);
}

// Whether a crate dropped over the point comes down on the arena's open ground.
bool OverTerrain(World& world, Vec3 point) {
    // Starts at height 15 whatever the point's own y and reaches down to -35. The first thing hit
    // decides, so a rock or a roof over the terrain counts as covered.
    std::optional<RayHit> hit = world.Get<Physics>().Raycast({point.x, 15, point.z}, {0, -1, 0}, 50);
    return hit && hit->object.Get() && hit->object->name == "Terrain";
}

TEST(CrateContent, SuppliesComeDownOnOpenGroundAmongTheScenery) {
    RegisterAllTypes();
    std::string error;
    std::unique_ptr<GameContent> content = LoadGameContent(HOLDOUT_CONTENT_DIR, error);
    ASSERT_TRUE(content) << error;
    World world(3);
    world.GetLog().SetEcho(false);
    SetUpGameWorld(world, *content, "");

    // The Survival director's drop area, on a grid: cover stands in it, but most of it is open.
    ASSERT_TRUE(world.LoadSceneNow("Arena"));
    world.Frame(0.02f);
    int open = 0, all = 0;
    // 28 steps in x by 24 in z give 672 points. The upper limits are left out, so the last ones
    // tried are 177.5 and 217.5.
    for (float x = 110; x < 180; x += 2.5f) {
        for (float z = 160; z < 220; z += 2.5f) {
            ++all;
            open += OverTerrain(world, {x, 0, z}) ? 1 : 0;
        }
    }
    // Whole-number division: nine tenths of 672 comes to 604 points that must be open.
    EXPECT_GE(open, all * 9 / 10) << open << " of " << all;

    // The level arena's supply points, across a crate's width.
    ASSERT_TRUE(world.LoadSceneNow("ArenaLevels"));
    world.Frame(0.02f);
    const LevelScript1* levels = world.FindFirst<LevelScript1>();
    ASSERT_NE(levels, nullptr);
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_FALSE(levels->ammoSpawnPoints.empty());
    for (const ObjectRef& point : levels->ammoSpawnPoints) {
        // The middle and four corners of a square 1.2 wide, so a point right beside an obstacle
        // fails even when its middle is clear.
        for (Vec3 offset :
             {Vec3{0, 0, 0}, Vec3{0.6f, 0, 0.6f}, Vec3{-0.6f, 0, -0.6f}, Vec3{0.6f, 0, -0.6f}, Vec3{-0.6f, 0, 0.6f}}) {
            EXPECT_TRUE(OverTerrain(world, point->Position() + offset)) << point->name;
        }
    }
}

}  // namespace
}  // namespace holdout::test
