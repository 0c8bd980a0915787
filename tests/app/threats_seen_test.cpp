// What a blow on the player shows: the health bar and its number drop, a mark points the way
// the blow came from, and below 30 the screen's edges beat.
#include <gtest/gtest.h>

#include "arena_rig.h"
#include "game/flow/damage_direction.h"
#include "game/player/health_bar.h"
#include "game/player/player_health.h"
#include "platform/ui/gui.h"

namespace holdout::test {
namespace {

TEST(ThreatsSeen, AStrikeMarksTheSideItCameFromAndTheBarShowsWhatWasLost) {
    // The bearing follows from the place: 1.2 ahead and 1.2 to the left is -45, and straight
    // behind is 180.
    struct Case {
        float ahead, side;  // where the striker stands, units
        float bearing;      // degrees clockwise from straight ahead
    } cases[] = {{1.5f, 0, 0}, {0, 1.5f, 90}, {0, -1.5f, -90}, {-1.5f, 0, 180}, {1.2f, -1.2f, -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        // Each case gets its own arena, so health starts at 100 and no mark is left from the blow
        // before.
        ArenaRig arena;
        arena.Run(3);
        AIController* enemy = arena.EnemyAhead(c.ahead, c.side);
        ASSERT_TRUE(enemy);
        enemy->distanceToObstacle = 0;
        enemy->AAttack();                          // the strike of its animation
        arena.world.Destroy(&enemy->GetObject());  // one strike only
        const PlayerHealth* health = arena.world.FindFirst<PlayerHealth>();
        // Half of aiDamage reaches the player's health.
        EXPECT_FLOAT_EQ(health->currentHealth, 100 - enemy->aiDamage * 0.5f);
        const std::vector<float> bearings = arena.world.FindFirst<DamageDirection>()->Bearings();
        ASSERT_EQ(bearings.size(), 1u);
        // Folds the difference into -180 to 180, so that a bearing of -180 matches an expected 180
        // and 359.5 lies half a degree from 0.
        const float off = std::remainder(bearings[0] - c.bearing, 360.0f);
        EXPECT_NEAR(off, 0, 1);

        // Soon after the blow the number already shows the new health while the bar's lostHealth
        // still stands at the old; the longer run below lets it catch up.
        arena.Run(0.1);
        const HealthBar* bar = arena.world.FindFirst<HealthBar>();
        EXPECT_FLOAT_EQ(bar->lostHealth, 100) << "what was lost still shows";
        bool number = false;
        for (const GuiLabelDraw& l : arena.world.Get<Gui>().LabelDraws()) number = number || l.text == "96";
        EXPECT_TRUE(number) << "and the number drops";
        arena.Run(1.5);
        EXPECT_FLOAT_EQ(bar->lostHealth, health->currentHealth) << "then it drains away";
        EXPECT_TRUE(arena.world.FindFirst<DamageDirection>()->Bearings().empty()) << "the mark goes in its time";
    }
}

TEST(ThreatsSeen, TheEdgesBeatBelowThirtyHealthOnlyAndTheTintStays) {
    ArenaRig arena;
    arena.Run(0.5);
    PlayerHealth* health = arena.world.FindFirst<PlayerHealth>();
    const HealthBar* bar = arena.world.FindFirst<HealthBar>();
    // Runs the arena a little before counting, so the draws counted come from the health just set
    // and not from the value before it.
    auto tints = [&] {
        arena.Run(0.05);
        return arena.world.Get<Gui>().TextureDraws().size();
    };
    // The limit itself is outside: 30 does not beat, 29 does.
    health->currentHealth = 30;
    EXPECT_FALSE(bar->Pulsing());
    EXPECT_EQ(tints(), 1u) << "the damage tint alone";
    health->currentHealth = 29;
    EXPECT_TRUE(bar->Pulsing());
    EXPECT_EQ(tints(), 2u) << "the tint and the pulse";
    // At 29 health the alpha is 0.71. The tint is the first texture drawn, with the pulse after
    // it, so the index depends on that order.
    EXPECT_FLOAT_EQ(arena.world.Get<Gui>().TextureDraws()[0].tint.a, 1 - 29.0f / 100) << "the tint as it was";
}

}  // namespace
}  // namespace holdout::test
