/*
 * Checks rotations, vector slerp and the random generator against values worked out by hand or
 * against a second route to the same answer. Computed rotations and vectors are compared within a
 * tolerance, while the replay of a seed must match exactly.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace holdout::test {
namespace {

TEST(Math, EulerRoundTripsAndRotatesAsItReads) {
    struct Case {
        Vec3 euler;
    } cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 90, 0}}, {{10, 200, 0}}, {{350, 45, 20}}};
    for (const Case& c : cases) {
        Vec3 back = Quat::Euler(c.euler).EulerAngles();
        // Compares the rotations and not the angles, since different Euler triples can stand for
        // one rotation.
        EXPECT_NEAR(Angle(Quat::Euler(back), Quat::Euler(c.euler)), 0, 0.05) << c.euler.x << "," << c.euler.y;
    }
    Vec3 turned = Quat::Euler(0, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(turned.x, 1, 1e-5);
    Vec3 pitched = Quat::Euler(-90, 0, 0) * Vec3::Forward();  // negative pitch looks up
    EXPECT_NEAR(pitched.y, 1, 1e-5);
    Quat look = Quat::LookRotation({1, 0, 1});
    Vec3 f = look * Vec3::Forward();
    EXPECT_NEAR(f.x, f.z, 1e-5);
    EXPECT_NEAR(Length(f), 1, 1e-5);
}

TEST(Math, VectorSlerpTurnsAlongTheArcAndLerpsTheLength) {
    struct Case {
        Vec3 a, b;
        float t;
        Vec3 expected;
    } cases[] = {
        {{2, 0, 0}, {0, 0, 4}, 0.5f, Vec3{0.70711f, 0, 0.70711f} * 3},
        {{1, 0, 0}, {0, 1, 0}, 1.0f / 3, {0.86603f, 0.5f, 0}},
        {{0, 1.6f, 0}, {}, 0.25f, {0, 1.2f, 0}},  // toward zero: only the length shrinks
        {{}, {0, 0, 2}, 0.5f, {0, 0, 1}},
        {{1, 1, 0}, {3, 3, 0}, 0.5f, {2, 2, 0}},
        {{1, 0, 0}, {0, 2, 0}, 1.5f, {0, 2, 0}},  // t held to 1
        {{1, 0, 0}, {0, 2, 0}, -1, {1, 0, 0}},
    };
    // First case: lengths 2 and 4 meet at 3, along the 45 degree direction. Second: a third of 90
    // degrees is 30, whose cosine and sine are 0.866 and 0.5.
    for (const Case& c : cases) {
        EXPECT_NEAR(Distance(Slerp(c.a, c.b, c.t), c.expected), 0, 1e-4f) << c.a.x << "," << c.a.y << " t " << c.t;
    }
    Vec3 across = Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);  // opposite ends: a quarter turn off the line
    EXPECT_NEAR(Length(across), 1, 1e-5f);
    EXPECT_NEAR(across.x, 0, 1e-5f);
}

TEST(Random, IntegersExcludeMaxFloatsStayInsideAndSeedsReplay) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(0, 4);
        // b has to mirror each draw of a, in the same order, to stay at the same place in the
        // sequence.
        EXPECT_EQ(v, b.Range(0, 4));
        seen.insert(v);
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range gives its lower bound, although the maximum is otherwise excluded for
    // integers.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
    Random c(43);
    EXPECT_NE(Random(42).Next(), c.Next());
}

}  // namespace
}  // namespace holdout::test
