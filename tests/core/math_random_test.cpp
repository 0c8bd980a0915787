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

TEST(Random, IntegersExcludeMaxFloatsStayInsideAndSeedsReplay) {
    Random a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = a.Range(0, 4);
        EXPECT_EQ(v, b.Range(0, 4));
        seen.insert(v);
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
    Random c(43);
    EXPECT_NE(Random(42).Next(), c.Next());
}

}  // namespace
}  // namespace holdout::test
