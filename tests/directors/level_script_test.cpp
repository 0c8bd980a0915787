#include <gtest/gtest.h>

#include <set>

#include "arena.h"
#include "game/directors/level_script.h"

namespace holdout::test {
namespace {

using Placements = std::vector<Placement>;

struct SurvivalWaves : ::testing::Test {
    Arena arena{5};
    LevelScript* director = arena.AddDirector<LevelScript>();

    // One wave on the given roll and interval; returns what it placed.
    Placements Wave(int aa, float spawnTime) {
        arena.ClearEnemies();
        for (DoorAnimation* door : arena.doors) door->doorAnim = false;
        director->a1 = 90;
        director->a2 = 95;
        director->aa = aa;
        director->spawnTime = spawnTime;
        director->SpawnRolledWave();
        return arena.Placements();
    }
};

TEST_F(SurvivalWaves, RollAtA1IsAFullWaveThroughEveryDoor) {
    const Placements full{{0, "E1"}, {1, "E1"}, {2, "E1"}, {3, "E1"}, {4, "E1"}};
    EXPECT_EQ(Wave(90, 25), full);
    EXPECT_EQ(arena.OpenedDoors(), 5);
    EXPECT_EQ(director->currentSpawnPoint, arena.points[4]);
    EXPECT_EQ(director->currentAI, director->ai1[0]);
}

TEST_F(SurvivalWaves, RollAtA2IsThePairBand) {
    // Before the interval drops below 24.5 s the pair band is a full wave.
    EXPECT_EQ(Wave(95, 24.6f).size(), 5u);
    std::set<int> firstPairOrders, secondPairOrders;
    for (int wave = 0; wave < 40; ++wave) {
        Placements placed = Wave(95, 24.4f);
        ASSERT_EQ(placed.size(), 4u);
        // r of the second pair is left in r; the first pair's order shows in its types.
        const int first = placed[0].type == "E2" ? 0 : 1;
        const int second = director->r;
        const Placements expected{
            {0, first == 0 ? "E2" : "E1"}, {1, first == 0 ? "E1" : "E2"},
            {2, second == 2 ? "E2" : "E1"}, {3, second == 2 ? "E1" : "E2"}};
        EXPECT_EQ(placed, expected);
        EXPECT_EQ(arena.OpenedDoors(), 4);
        firstPairOrders.insert(first);
        secondPairOrders.insert(second);
    }
    EXPECT_EQ(firstPairOrders, (std::set<int>{0, 1}));
    EXPECT_EQ(secondPairOrders, (std::set<int>{2, 3}));
}

TEST_F(SurvivalWaves, HeavyBandIsFixedEarlyThenOneTypeThreeAtRowR) {
    EXPECT_EQ(Wave(96, 24.4f), (Placements{{0, "E2"}, {1, "E1"}, {2, "E2"}, {3, "E1"}}));
    std::set<int> rows;
    for (int wave = 0; wave < 40; ++wave) {
        Placements placed = Wave(99, 24.2f);
        Placements expected{{0, "E1"}, {1, "E1"}, {2, "E1"}, {3, "E1"}};
        expected[director->r].type = "E3";
        EXPECT_EQ(placed, expected);
        rows.insert(director->r);
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(SurvivalWaves, EveryBandTightensOnceAfterItsWave) {
    for (int aa : {0, 93, 99}) {
        Wave(aa, 25);
        EXPECT_EQ(director->a1, 83) << aa;
        EXPECT_EQ(director->a2, 92) << aa;
        EXPECT_FLOAT_EQ(director->spawnTime, 24.8f) << aa;
    }
}

// Three templates a list, so that every template draw shows in what is placed: a wave draws
// its roll, each choice r and each placement's template in the order of its steps, as a
// replay needs.
TEST_F(SurvivalWaves, WavesDrawTheRollChoicesAndTemplatesInStepOrder) {
    director->ai1 = {Enemy("A1"), Enemy("B1"), Enemy("C1")};
    director->ai2 = {Enemy("A2"), Enemy("B2"), Enemy("C2")};
    director->ai3 = {Enemy("A3"), Enemy("B3"), Enemy("C3")};
    Random peek = arena.world.GetRandom();
    auto pick = [&](int point, int type) {
        return Placement{point, std::string(1, static_cast<char>('A' + peek.Range(0, 3))) + std::to_string(type)};
    };

    director->a1 = 99;  // whatever the roll, a full wave
    const int aa = peek.Range(0, 100);
    Placements full;
    for (int point = 0; point < 5; ++point) full.push_back(pick(point, 1));
    director->SpawnAI();
    EXPECT_EQ(director->aa, aa);
    EXPECT_EQ(arena.Placements(), full);

    for (int wave = 0; wave < 5; ++wave) {
        Placements pairs;
        const int first = peek.Range(0, 2);
        pairs.push_back(pick(0, first == 0 ? 2 : 1));
        pairs.push_back(pick(1, first == 0 ? 1 : 2));
        const int second = peek.Range(2, 4);
        pairs.push_back(pick(2, second == 2 ? 2 : 1));
        pairs.push_back(pick(3, second == 2 ? 1 : 2));
        EXPECT_EQ(Wave(95, 24.4f), pairs) << wave;

        const int row = peek.Range(0, 4);
        Placements heavy;
        for (int point = 0; point < 4; ++point) heavy.push_back(pick(point, point == row ? 3 : 1));
        EXPECT_EQ(Wave(99, 24.2f), heavy) << wave;
    }
    EXPECT_EQ(arena.world.GetRandom().Next(), peek.Next());
}

TEST_F(SurvivalWaves, OtherTypesPlaceTheLatestTemplateAgain) {
    director->Spawn(2, 3);
    director->Spawn(0, 7);
    EXPECT_EQ(arena.Placements(), (Placements{{2, "E3"}, {0, "E3"}}));
    director->Spawn(9, 1);  // no such entry: nothing
    EXPECT_EQ(arena.Placements().size(), 2u);
}

TEST(SurvivalTimers, FirstWaveAndDropAboutASecondInThenWavesEverySpawnTime) {
    Arena arena;
    auto* director = arena.AddDirector<LevelScript>();
    std::vector<int> waveFrames, dropFrames;
    size_t enemies = 0;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        const float ta = director->ta;
        arena.world.Frame(1.0f / 60);
        size_t now = arena.world.FindAllWithTag("Enemy").size();
        if (now != enemies) waveFrames.push_back(frame);
        enemies = now;
        if (director->ta > ta) dropFrames.push_back(frame);  // an attempt reloads the countdown
    }
    ASSERT_EQ(waveFrames.size(), 3u);
    ASSERT_EQ(dropFrames.size(), 4u);
    EXPECT_EQ(dropFrames[0], waveFrames[0]);
    EXPECT_NEAR(dropFrames[1] - dropFrames[0], 15 * 60, 2);
    EXPECT_GE(waveFrames[0], 60);
    EXPECT_LE(waveFrames[0], 62);
    EXPECT_NEAR(waveFrames[1] - waveFrames[0], 25 * 60, 2);  // reloaded before the wave shortened it
    EXPECT_NEAR(waveFrames[2] - waveFrames[1], 24.8 * 60, 2);
}

TEST(SurvivalTimers, PausedCountdownsStandStill) {
    Arena arena;
    auto* director = arena.AddDirector<LevelScript>();
    arena.world.Frame(0.1f);
    arena.world.SetTimeScale(0);
    for (int frame = 0; frame < 600; ++frame) arena.world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(director->t, 0.9f);
    EXPECT_FLOAT_EQ(director->ta, 0.9f);
    EXPECT_TRUE(arena.Placements().empty());
}

TEST(SurvivalStart, DestroysTheCarriedTitleSound) {
    Arena arena;
    arena.world.CreateObject("s1");
    arena.AddDirector<LevelScript>();
    arena.world.Frame(1.0f / 60);
    EXPECT_EQ(arena.world.Find("s1"), nullptr);
}

}  // namespace
}  // namespace holdout::test
