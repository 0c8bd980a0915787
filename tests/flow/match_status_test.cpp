/*
 * Steps one world in frames of 0.1 seconds and compares the label that MatchStatus writes with the
 * clock expected at each time. The cases share that world, so they must stay in ascending order.
 */
#include <gtest/gtest.h>

#include "game/flow/match_status.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace holdout::test {
namespace {

TEST(MatchStatus, TheClockShowsMinutesAndSecondsOfGameTime) {
    World world;
    Object* label = world.CreateObject("TimeText");
    Text* text = label->AddComponent<Text>();
    auto* status = world.CreateObject("MatchStatus")->AddComponent<MatchStatus>();
    status->timeText = label;
    const struct {
        double after;  // seconds of game time
        const char* shown;
    } cases[] = {{0.02, "TIME : 0:00"},
                 {9.5, "TIME : 0:09"},
                 {10.0, "TIME : 0:10"},
                 {65.2, "TIME : 1:05"},
                 {600.1, "TIME : 10:00"}};
    double time = 0;
    for (const auto& c : cases) {
        // The tolerance absorbs rounding: a hundred additions of 0.1 fall just short of 10.0 and
        // would otherwise cost an extra frame.
        while (time < c.after - 1e-6) {
            world.Frame(0.1f);
            time += 0.1;
        }
        EXPECT_EQ(text->text, c.shown) << c.after;
    }
}

}  // namespace
}  // namespace holdout::test
