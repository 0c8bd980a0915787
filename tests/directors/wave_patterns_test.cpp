/*
 * Checks the wave rules on their own, without a director or an arena. BandOf sorts a roll by two
 * thresholds, and Tighten changes those thresholds and the interval in place, so each call starts
 * from what the last one left. The template draws are judged by running equally seeded generators
 * side by side or by counting results. CountDown is stepped by hand to find the call on which it
 * acts.
 */
#include <gtest/gtest.h>

#include "game/directors/wave_patterns.h"
#include "platform/core/world.h"

namespace holdout::test {
namespace {

TEST(WaveBands, TheRollIsTestedAgainstBothThresholdsInclusive) {
    struct Case {
        int aa, a1, a2;
        WaveBand band;
    };
    // With thresholds 90 and 95, 90 is still Low, 91 starts Pair, 95 is still Pair and 96 is
    // Heavy.
    const Case cases[] = {
        {0, 90, 95, WaveBand::Low},    {90, 90, 95, WaveBand::Low},   {91, 90, 95, WaveBand::Pair},
        {95, 90, 95, WaveBand::Pair},  {96, 90, 95, WaveBand::Heavy}, {99, 90, 95, WaveBand::Heavy},
        {10, 10, 50, WaveBand::Low},   {11, 10, 50, WaveBand::Pair},  {50, 10, 50, WaveBand::Pair},
        {51, 10, 50, WaveBand::Heavy},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BandOf(c.aa, c.a1, c.a2), c.band) << c.aa << " against " << c.a1 << ", " << c.a2;
    }
}

// The thresholds and interval that wave n uses, from the defaults, for both directors' steps.
TEST(WaveTightening, ThresholdsAndIntervalFollowTheWaveTables) {
    struct Row {
        int wave, a1, a2;
        float spawnTime;
    };
    struct Schedule {
        int a1Step, a2Step;
        std::vector<Row> rows;
    };
    const Schedule schedules[] = {
        {7,
         3,
         {{1, 90, 95, 25.0f},
          {2, 83, 92, 24.8f},
          {3, 76, 89, 24.6f},
          {4, 69, 86, 24.4f},
          {5, 62, 83, 24.2f},
          {12, 13, 62, 22.8f},
          {13, 10, 59, 22.6f},
          {16, 10, 50, 22.0f},
          {17, 10, 50, 21.8f},
          {60, 10, 50, 13.2f}}},
        {10,
         5,
         {{1, 90, 95, 25.0f},
          {2, 80, 90, 24.8f},
          {3, 70, 85, 24.6f},
          {4, 60, 80, 24.4f},
          {5, 50, 75, 24.2f},
          {9, 10, 55, 23.4f},
          {10, 10, 50, 23.2f},
          {30, 10, 50, 19.2f}}},
    };
    for (const Schedule& s : schedules) {
        int a1 = 90, a2 = 95;
        float spawnTime = 25;
        int wave = 1;
        for (const Row& row : s.rows) {
            // wave carries over between rows, so each row adds just the missing calls. From wave 5
            // to 12 that is seven: a1 goes from 62 to 62 - 49 = 13, and the next step stops at 10
            // instead of 6.
            for (; wave < row.wave; ++wave) Tighten(a1, a2, spawnTime, {s.a1Step, s.a2Step, 0.2f, 5});
            EXPECT_EQ(a1, row.a1) << "steps " << s.a1Step << ", wave " << row.wave;
            EXPECT_EQ(a2, row.a2) << "steps " << s.a1Step << ", wave " << row.wave;
            EXPECT_NEAR(spawnTime, row.spawnTime, 1e-4f) << "steps " << s.a1Step << ", wave " << row.wave;
        }
    }
}

TEST(WaveTightening, IntervalSettlesJustBelowFiveSecondsAfterAHundredWaves) {
    int a1 = 90, a2 = 95;
    float spawnTime = 25;
    for (int wave = 0; wave < 99; ++wave) Tighten(a1, a2, spawnTime, {7, 3, 0.2f, 5});
    // After 99 steps the interval is about 5.2, still above the floor, so one more step is taken
    // in full. Float rounding makes that 4.99998 and not 5: the floor decides whether to step and
    // does not clamp the result.
    EXPECT_GT(spawnTime, 5.0f);
    Tighten(a1, a2, spawnTime, {7, 3, 0.2f, 5});
    EXPECT_NEAR(spawnTime, 4.99998f, 1e-5f);
    const float settled = spawnTime;
    for (int wave = 0; wave < 50; ++wave) Tighten(a1, a2, spawnTime, {7, 3, 0.2f, 5});
    // Exact equality holds because an interval at or below the floor is no longer touched.
    EXPECT_EQ(spawnTime, settled);
}

TEST(WaveTightening, AConfiguredStepAndFloorRunTheInterval) {
    int a1 = 90, a2 = 95;
    float spawnTime = 12;
    // 9 is above the floor of 8 and steps down to it; 8 is not above it and stays.
    const std::vector<float> expected{11, 10, 9, 8, 8, 8};
    for (float interval : expected) {
        Tighten(a1, a2, spawnTime, {7, 3, 1, 8});
        EXPECT_EQ(spawnTime, interval);
    }
}

// A template that only has a name: enough to tell draws apart.
class Named : public Template {
public:
    explicit Named(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }
    Object* Build(World&) const override { return nullptr; }

private:
    std::string name_;
};

TEST(WeightedDraw, WeightsOfOneDrawExactlyAsTheUniformDraw) {
    const std::vector<TemplateRef> plain{std::make_shared<Named>("A"), std::make_shared<Named>("B"),
                                         std::make_shared<Named>("C")};
    // Built straight from the plain references, which gives each entry a weight of one.
    const std::vector<WeightedTemplate> weighted(plain.begin(), plain.end());
    Random uniform(7), byWeight(7);
    for (int draw = 0; draw < 200; ++draw) {
        ASSERT_EQ(DrawWeightedTemplate(byWeight, weighted), DrawTemplate(uniform, plain)) << "draw " << draw;
    }
    // Equal next numbers show that both ways of drawing used up the generator equally, so a seeded
    // match replays the same with either.
    EXPECT_EQ(byWeight.Next(), uniform.Next());
}

TEST(WeightedDraw, EachEntryComesAsOftenAsItsWeight) {
    const TemplateRef often = std::make_shared<Named>("Often"), rare = std::make_shared<Named>("Rare");
    const std::vector<WeightedTemplate> list{{rare, 1}, {often, 3}};
    Random random(3);
    int oftenDraws = 0;
    constexpr int kDraws = 8000;
    for (int draw = 0; draw < kDraws; ++draw) oftenDraws += DrawWeightedTemplate(random, list) == often ? 1 : 0;
    // Weights 1 and 3 make 3 of 4 draws "Often": 6000 of 8000, give or take 200.
    EXPECT_NEAR(oftenDraws, kDraws * 3 / 4, kDraws / 40);
    EXPECT_EQ(DrawWeightedTemplate(random, {}), nullptr);
}

TEST(DirectorCountdown, ActsInTheFirstFrameThatFindsItAtOrBelowZero) {
    float countdown = 1;
    // Counts the calls that return false. The fourth takes 0.25 to 0 without acting, because the
    // countdown is tested before it is lowered; the fifth finds 0, reloads 25 and returns true.
    int frames = 0;
    while (!CountDown(countdown, 25, 0.25f)) ++frames;
    EXPECT_EQ(frames, 4);  // 1, 0.75, 0.5, 0.25 counted down; 0 acts
    EXPECT_EQ(countdown, 25);
    EXPECT_FALSE(CountDown(countdown, 25, 0));  // paused: stands still
    EXPECT_EQ(countdown, 25);
}

}  // namespace
}  // namespace holdout::test
