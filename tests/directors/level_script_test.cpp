// The Survival director's own behaviour: its low band is a full wave through every door,
// and it drops supply crates over the terrain. What it shares with the Defense director is
// in wave_director_test.cpp.
#include <gtest/gtest.h>

#include <set>

#include "arena.h"
#include "game/directors/level_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain_collider.h"

namespace holdout::test {
namespace {

using Placements = std::vector<Placement>;

TEST(SurvivalWaves, RollAtA1IsAFullWaveThroughEveryDoor) {
    Arena arena{5};
    auto* director = arena.AddDirector<LevelScript>();
    // The roll is set by hand, and SpawnRolledWave acts on it without drawing one. 90 equals the
    // starting a1, so it sits on the low band's inclusive upper edge.
    director->aa = 90;
    director->SpawnRolledWave();
    const Placements full{{0, "E1"}, {1, "E1"}, {2, "E1"}, {3, "E1"}, {4, "E1"}};
    EXPECT_EQ(arena.Placements(), full);
    EXPECT_EQ(arena.OpenedDoors(), 5);
    // Each placement leaves its point and template in the director, so after points 0 to 4 the
    // fifth point and the type-1 template remain.
    EXPECT_EQ(director->currentSpawnPoint, arena.points[4]);
    EXPECT_EQ(director->currentAI, director->ai1[0].source);
}

TEST(SurvivalTimers, FirstSupplyAttemptComesWithTheFirstWaveThenEverySupplyInterval) {
    Arena arena;
    auto* director = arena.AddDirector<LevelScript>();
    std::vector<int> dropFrames;
    int firstWaveFrame = 0;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        // Read before the frame: between attempts the countdown falls, so a rise across one frame
        // marks a reload.
        const float ta = director->ta;
        arena.world.Frame(1.0f / 60);
        if (!firstWaveFrame && !arena.world.FindAllWithTag("Enemy").empty()) firstWaveFrame = frame;
        if (director->ta > ta) dropFrames.push_back(frame);  // an attempt reloads the countdown
    }
    // Attempts come near 1, 16, 31 and 46 seconds; the next, near 61, lies outside the 3600
    // frames.
    ASSERT_EQ(dropFrames.size(), 4u);
    EXPECT_EQ(dropFrames[0], firstWaveFrame);
    EXPECT_NEAR(dropFrames[1] - dropFrames[0], 15 * 60, 2);
    EXPECT_NEAR(dropFrames[3] - dropFrames[2], 15 * 60, 2);
}

// Flat ground under the whole drop area (x 110-179, z 160-219) and its probes.
struct SupplyDrop : ::testing::Test {
    Arena arena;
    LevelScript* director = arena.AddDirector<LevelScript>();

    SupplyDrop() {
        Object* terrain = arena.world.CreateObject("Terrain");
        // The terrain reaches from its corner at x 100, z 150 to x 190, z 230, so probes beside
        // the area's outermost points still meet ground.
        terrain->SetLocalPosition({100, 0, 150});
        terrain->AddComponent<TerrainCollider>()->size = {90, 5, 80};
        director->ammoList = {std::make_shared<NamedTemplate>("Crate", "Untagged")};
    }

    // The drop point the next attempt draws first, without drawing it.
    Vec3 NextDropPoint(int skipDraws = 0) {
        // Draws from a copy of the world's generator, so the director later gets the same numbers.
        // x must come before z, and the upper ends are excluded: Range(110, 180) gives at most
        // 179. skipDraws counts single draws, two to a point.
        Random peek = arena.world.GetRandom();
        for (int i = 0; i < skipDraws; ++i) peek.Next();
        float x = static_cast<float>(peek.Range(110, 180));
        float z = static_cast<float>(peek.Range(160, 220));
        return {x, 15, z};
    }
    void AddRock(Vec3 at, Vec3 size) {
        Object* rock = arena.world.CreateObject("Rock");
        rock->SetLocalPosition(at);
        rock->AddComponent<BoxCollider>()->size = size;
    }
    std::vector<Object*> Crates() {
        std::vector<Object*> crates;
        for (Object* o : arena.world.AllObjects()) {
            if (o->name == "Crate") crates.push_back(o);
        }
        return crates;
    }
};

TEST_F(SupplyDrop, CrateAppearsAtHeightFifteenOverClearTerrain) {
    const Vec3 drop = NextDropPoint();
    // Copied before the attempt and moved on by hand; if its next number equals the world's at the
    // end, the drop used exactly three draws.
    Random expected = arena.world.GetRandom();
    for (int draw = 0; draw < 3; ++draw) expected.Next();  // x, z, then the crate's template
    director->SpawnAmmo();
    ASSERT_EQ(Crates().size(), 1u);
    EXPECT_EQ(Crates()[0]->Position(), drop);
    EXPECT_EQ(Crates()[0]->Rotation(), Quat::Identity());
    ASSERT_TRUE(director->hit);
    EXPECT_EQ(director->hit->object->name, "Terrain");
    EXPECT_EQ(arena.world.GetRandom().Next(), expected.Next());
}

TEST_F(SupplyDrop, OneProbeOverARockMeansNoCrate) {
    // The rock is half a unit wide and one unit off, so the centre ray still reaches the terrain
    // and one side probe meets the rock. Unlike a blocked centre, this ends the attempt without a
    // second point.
    const Vec3 offsets[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 offset : offsets) {
        const Vec3 drop = NextDropPoint();
        AddRock(Vec3{drop.x, 1, drop.z} + offset, {0.5f, 2, 0.5f});
        director->SpawnAmmo();
        EXPECT_TRUE(Crates().empty()) << offset.x << ", " << offset.z;
        ASSERT_TRUE(director->hit);
        // The last hit is kept: had probing gone on past the rock to a clear spot, hit would name
        // the terrain.
        EXPECT_EQ(director->hit->object->name, "Rock");
        // Clears the rock so that the next offset is tested alone. The four frames in all are too
        // short for the director's one-second countdowns to act.
        for (Object* rock : arena.world.AllObjects()) {
            if (rock->name == "Rock") arena.world.Destroy(rock);
        }
        arena.world.Frame(1.0f / 60);
    }
}

TEST_F(SupplyDrop, CentreOverARockDrawsANewPointAtOnce) {
    const Vec3 first = NextDropPoint();
    AddRock({first.x, 1, first.z}, {0.5f, 2, 0.5f});
    // Skips two draws, the first point's x and z, because a blocked centre costs its point and
    // nothing else.
    const Vec3 second = NextDropPoint(2);
    ASSERT_FALSE(first == second);
    director->SpawnAmmo();
    ASSERT_EQ(Crates().size(), 1u);
    EXPECT_EQ(Crates()[0]->Position(), second);
}

TEST_F(SupplyDrop, RetriesAreBoundedThenNoCrateThisInterval) {
    AddRock({145, 3, 190}, {100, 2, 100});  // a roof over the whole area
    Random expected = arena.world.GetRandom();
    // Each blocked point uses two draws, x and z, and without a crate no template is drawn.
    for (int i = 0; i < 2 * LevelScript::kMaxDropPoints; ++i) expected.Next();
    director->SpawnAmmo();
    EXPECT_TRUE(Crates().empty());
    EXPECT_EQ(arena.world.GetRandom().Next(), expected.Next());  // exactly kMaxDropPoints points drawn
}

TEST_F(SupplyDrop, AConfiguredAreaAndHeightDropOverTheirOwnGround) {
    Object* high = arena.world.CreateObject("Terrain");
    high->SetLocalPosition({-40, 30, -40});
    high->AddComponent<TerrainCollider>()->size = {20, 5, 20};
    director->ammoAreaMinX = -38;
    director->ammoAreaMaxX = -36;
    // Equal ends pin z to -30, while x may be -38, -37 or -36.
    director->ammoAreaMinZ = -30;
    director->ammoAreaMaxZ = -30;
    director->ammoDropHeight = 60;
    std::set<float> xs;
    for (int attempt = 0; attempt < 30; ++attempt) {
        // Thirty frames last half a second, less than the first countdown, so all thirty crates
        // come from these calls.
        director->SpawnAmmo();
        arena.world.Frame(1.0f / 60);
    }
    ASSERT_EQ(Crates().size(), 30u);
    for (Object* crate : Crates()) {
        xs.insert(crate->Position().x);
        EXPECT_EQ(crate->Position().y, 60);
        EXPECT_EQ(crate->Position().z, -30);
    }
    EXPECT_EQ(xs, (std::set<float>{-38, -37, -36}));  // both ends of the area included
}

TEST_F(SupplyDrop, SupplyPointsTakeThePlaceOfTheArea) {
    for (Vec3 at : {Vec3{1, 20, 2}, Vec3{-5, 20, 7}}) {
        Object* point = arena.world.CreateObject("SupplyPoint");
        point->SetLocalPosition(at);
        director->ammoSpawnPoints.push_back(point);
    }
    AddRock({145, 3, 190}, {100, 2, 100});  // the area is roofed over: only the points drop
    std::set<std::pair<float, float>> places;
    for (int attempt = 0; attempt < 20; ++attempt) director->SpawnAmmo();
    ASSERT_EQ(Crates().size(), 20u);
    for (Object* crate : Crates()) places.insert({crate->Position().x, crate->Position().z});
    EXPECT_EQ(places, (std::set<std::pair<float, float>>{{1, 2}, {-5, 7}}));
    EXPECT_FALSE(director->hit);  // no ray was cast
}

TEST(SupplyDropOffGround, NoGroundBelowGivesUpAtOnce) {
    Arena arena;
    auto* director = arena.AddDirector<LevelScript>();
    director->ammoList = {std::make_shared<NamedTemplate>("Crate", "Untagged")};
    // With nothing under the centre the attempt ends after one x and one z: no retry as over a
    // rock, and no template draw.
    Random expected = arena.world.GetRandom();
    expected.Next();
    expected.Next();
    director->SpawnAmmo();
    EXPECT_FALSE(director->hit);
    EXPECT_EQ(arena.world.Find("Crate"), nullptr);
    EXPECT_EQ(arena.world.GetRandom().Next(), expected.Next());
}

}  // namespace
}  // namespace holdout::test
