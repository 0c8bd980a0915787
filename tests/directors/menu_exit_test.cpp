// The pause menu's exit as the directors take it: the match of the stored mode (or, with the
// mode stale, of the arena's own director) ends and writes its score.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flow/menu_arena.h"
#include "game/directors/level_defense_script.h"
#include "game/directors/level_script.h"
#include "game/flow/record_keys.h"
#include "platform/store/record_store.h"

namespace holdout::test {
namespace {

TEST(MenuExit, EndsTheMatchThroughTheDirectorOfTheStoredModeOrTheArenasOwn) {
    struct Case {
        const char* what;
        std::optional<int> mode;
        bool survivalDirector, defenseDirector;
        const char* written;  // the key of the director's score
    };
    const Case cases[] = {
        {"Mode absent", std::nullopt, true, true, "Scores"},
        {"Mode 0", 0, true, true, "Scores"},
        {"Mode 1", 1, true, true, "ScoresD"},
        {"Mode 2", 2, true, true, "ScoresD"},
        // A stale "Mode": leaving ends the match through the arena's own director, as death does.
        {"Mode 1 without a Defense director", 1, true, false, "Scores"},
        {"Mode 0 without a Survival director", 0, false, true, "ScoresD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuArena arena;
        World& world = arena.world;
        RecordStore& records = world.Get<RecordStore>();
        if (c.mode) records.SetInt(record_keys::kMode, *c.mode);
        if (c.survivalDirector) world.CreateObject("Survival")->AddComponent<LevelScript>()->playerScores = 5;
        if (c.defenseDirector) world.CreateObject("Defense")->AddComponent<LevelDefenseScript>()->playerScores = 7;
        arena.menu->PauseGame();
        arena.menu->ExitGame();
        EXPECT_FALSE(arena.Ads().BannerShown());
        EXPECT_TRUE(arena.Ads().InterstitialShowing());
        EXPECT_EQ(world.TimeScale(), 1);
        for (const char* key : {"Scores", "ScoresD"}) {
            EXPECT_EQ(records.HasKey(key), std::string(key) == c.written) << key;
        }
        EXPECT_EQ(records.GetInt(c.written), std::string(c.written) == "Scores" ? 5 : 7);
    }
}

}  // namespace
}  // namespace holdout::test
