// What the two wave directors share, run against each with its own rules: the pair and
// heavy bands, the tightening, the order of random draws, placement and the wave timer.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "arena.h"
#include "game/directors/level_defense_script.h"
#include "game/directors/level_script.h"

namespace holdout::test {
namespace {

using Placements = std::vector<Placement>;

template <class D>
struct Waves : ::testing::Test {
    static constexpr bool kSurvival = std::is_same_v<D, LevelScript>;
    // The threshold steps and the heavy rows each director plays by.
    static constexpr int kA1Step = kSurvival ? 7 : 10;
    static constexpr int kA2Step = kSurvival ? 3 : 5;
    static const char* HeavyType(int row, int point) {
        static const char* const survival[4][4] = {
            {"E3", "E1", "E1", "E1"}, {"E1", "E3", "E1", "E1"}, {"E1", "E1", "E3", "E1"}, {"E1", "E1", "E1", "E3"}};
        static const char* const defense[4][4] = {
            {"E3", "E1", "E3", "E2"}, {"E1", "E3", "E2", "E1"}, {"E2", "E1", "E3", "E3"}, {"E2", "E3", "E1", "E3"}};
        return kSurvival ? survival[row][point] : defense[row][point];
    }
    // Doors a wave of this many placements opens: each its own in Survival, none in Defense.
    static int DoorsOpenedBy(size_t placements) { return kSurvival ? static_cast<int>(placements) : 0; }

    Arena arena{5};
    D* director = arena.AddDirector<D>();

    // One wave on the given roll and interval, from the default thresholds; what it placed.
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
using Directors = ::testing::Types<LevelScript, LevelDefenseScript>;
TYPED_TEST_SUITE(Waves, Directors);

TYPED_TEST(Waves, RollAtA2IsThePairBand) {
    // Before the interval drops below 24.5 s the pair band is a type-1 enemy at every point.
    const Placements full{{0, "E1"}, {1, "E1"}, {2, "E1"}, {3, "E1"}, {4, "E1"}};
    EXPECT_EQ(this->Wave(95, 24.6f), full);
    EXPECT_EQ(this->arena.OpenedDoors(), this->DoorsOpenedBy(5));
    std::set<int> firstPairOrders, secondPairOrders;
    for (int wave = 0; wave < 40; ++wave) {
        Placements placed = this->Wave(95, 24.4f);
        ASSERT_EQ(placed.size(), 4u);
        // r of the second pair is left in r; the first pair's order shows in its types.
        const int first = placed[0].type == "E2" ? 0 : 1;
        const int second = this->director->r;
        const Placements expected{{0, first == 0 ? "E2" : "E1"},
                                  {1, first == 0 ? "E1" : "E2"},
                                  {2, second == 2 ? "E2" : "E1"},
                                  {3, second == 2 ? "E1" : "E2"}};
        EXPECT_EQ(placed, expected);
        EXPECT_EQ(this->arena.OpenedDoors(), this->DoorsOpenedBy(4));
        firstPairOrders.insert(first);
        secondPairOrders.insert(second);
    }
    EXPECT_EQ(firstPairOrders, (std::set<int>{0, 1}));
    EXPECT_EQ(secondPairOrders, (std::set<int>{2, 3}));
}

TYPED_TEST(Waves, HeavyBandIsFixedEarlyThenARowOfItsOwnTable) {
    EXPECT_EQ(this->Wave(96, 24.4f), (Placements{{0, "E2"}, {1, "E1"}, {2, "E2"}, {3, "E1"}}));
    std::set<int> rows;
    for (int wave = 0; wave < 40; ++wave) {
        Placements placed = this->Wave(99, 24.2f);
        const int row = this->director->r;
        Placements expected;
        for (int point = 0; point < 4; ++point) expected.push_back({point, this->HeavyType(row, point)});
        EXPECT_EQ(placed, expected) << "row " << row;
        EXPECT_EQ(this->arena.OpenedDoors(), this->DoorsOpenedBy(4));
        rows.insert(row);
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3}));
}

TYPED_TEST(Waves, EveryBandTightensOnceByItsOwnSteps) {
    for (int aa : {0, 93, 99}) {
        this->Wave(aa, 25);
        EXPECT_EQ(this->director->a1, 90 - this->kA1Step) << aa;
        EXPECT_EQ(this->director->a2, 95 - this->kA2Step) << aa;
        EXPECT_FLOAT_EQ(this->director->spawnTime, 24.8f) << aa;
    }
}

// Three templates a list, so that every template draw shows in what is placed: a wave draws
// its roll, each choice r and each placement's template in the order of its steps, as a
// replay needs.
TYPED_TEST(Waves, WavesDrawTheRollChoicesAndTemplatesInStepOrder) {
    auto* d = this->director;
    d->ai1 = {Enemy("A1"), Enemy("B1"), Enemy("C1")};
    d->ai2 = {Enemy("A2"), Enemy("B2"), Enemy("C2")};
    d->ai3 = {Enemy("A3"), Enemy("B3"), Enemy("C3")};
    Random peek = this->arena.world.GetRandom();
    auto pick = [&](int point, const std::string& type) {
        return Placement{point, std::string(1, static_cast<char>('A' + peek.Range(0, 3))) + type.substr(1)};
    };

    d->a1 = 99;  // whatever the roll, a low-band wave: every point, or the first two growing ones
    const int aa = peek.Range(0, 100);
    Placements low;
    for (int point = 0; point < (this->kSurvival ? 5 : 2); ++point) low.push_back(pick(point, "E1"));
    d->SpawnAI();
    EXPECT_EQ(d->aa, aa);
    EXPECT_EQ(this->arena.Placements(), low);

    for (int wave = 0; wave < 5; ++wave) {
        Placements pairs;
        const int first = peek.Range(0, 2);
        pairs.push_back(pick(0, first == 0 ? "E2" : "E1"));
        pairs.push_back(pick(1, first == 0 ? "E1" : "E2"));
        const int second = peek.Range(2, 4);
        pairs.push_back(pick(2, second == 2 ? "E2" : "E1"));
        pairs.push_back(pick(3, second == 2 ? "E1" : "E2"));
        EXPECT_EQ(this->Wave(95, 24.4f), pairs) << wave;

        const int row = peek.Range(0, 4);
        Placements heavy;
        for (int point = 0; point < 4; ++point) heavy.push_back(pick(point, this->HeavyType(row, point)));
        EXPECT_EQ(this->Wave(99, 24.2f), heavy) << wave;
    }
    EXPECT_EQ(this->arena.world.GetRandom().Next(), peek.Next());
}

TYPED_TEST(Waves, OtherTypesPlaceTheLatestTemplateAgainAndAbsentEntriesNothing) {
    this->director->Spawn(2, 3);
    this->director->Spawn(0, 7);
    EXPECT_EQ(this->arena.Placements(), (Placements{{2, "E3"}, {0, "E3"}}));
    Random before = this->arena.world.GetRandom();
    this->director->Spawn(9, 1);  // no such entry: nothing placed, nothing drawn
    this->director->Spawn(-1, 1);
    EXPECT_EQ(this->arena.Placements().size(), 2u);
    EXPECT_EQ(this->arena.world.GetRandom().Next(), before.Next());
}

TYPED_TEST(Waves, FirstWaveAboutASecondInThenEveryIntervalAsItStoodBefore) {
    Arena arena;
    arena.AddDirector<TypeParam>();
    std::vector<int> waveFrames;
    size_t enemies = 0;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        arena.world.Frame(1.0f / 60);
        size_t now = arena.world.FindAllWithTag("Enemy").size();
        if (now != enemies) waveFrames.push_back(frame);
        enemies = now;
    }
    ASSERT_EQ(waveFrames.size(), 3u);
    EXPECT_GE(waveFrames[0], 60);
    EXPECT_LE(waveFrames[0], 62);
    EXPECT_NEAR(waveFrames[1] - waveFrames[0], 25 * 60, 2);  // reloaded before the wave shortened it
    EXPECT_NEAR(waveFrames[2] - waveFrames[1], 24.8 * 60, 2);
}

TYPED_TEST(Waves, PausedCountdownsStandStill) {
    Arena arena;
    auto* director = arena.AddDirector<TypeParam>();
    arena.world.Frame(0.1f);
    arena.world.SetTimeScale(0);
    for (int frame = 0; frame < 600; ++frame) arena.world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(director->t, 0.9f);
    EXPECT_FLOAT_EQ(director->ta, 0.9f);
    EXPECT_TRUE(arena.Placements().empty());
}

TYPED_TEST(Waves, StartDestroysTheCarriedTitleSound) {
    Arena arena;
    arena.world.CreateObject("s1");
    arena.world.CreateObject("sound");
    arena.AddDirector<TypeParam>();
    EXPECT_NE(arena.world.Find("s1"), nullptr);
    arena.world.Frame(1.0f / 60);
    EXPECT_EQ(arena.world.Find("s1"), nullptr);
    EXPECT_NE(arena.world.Find("sound"), nullptr) << "only the carried one";
}

// The content check's look at a director as its scene set it up: nothing to say of a full
// one; a list waves would draw nothing from, or too few points, each one line.
TYPED_TEST(Waves, TheContentCheckNamesEmptyEnemyListsAndTooFewSpawnPoints) {
    EXPECT_TRUE(this->director->CheckWaveLists().empty());
    Arena small{3};
    auto* director = small.AddDirector<TypeParam>();
    director->ai2.clear();
    EXPECT_EQ(
        director->CheckWaveLists(),
        (std::vector<std::string>{
            "ai2 holds no enemy template, so the waves that place type 2 place nothing there; give it at least one",
            "spawnPoints holds 3 points, and pair and heavy waves place enemies at points 0 to 3; give at least "
            "four"}));
}

}  // namespace
}  // namespace holdout::test
