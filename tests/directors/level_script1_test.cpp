/*
 * Plays short runs of levels in a LevelArena and checks what the director spawns, stores, shows
 * and reports. A test seeds the record store, enters the arena scene, reports kills and headshots
 * to the director, runs frames past the level panel and then reads the results. Progress passes
 * from one level to the next through the records, because every load of the arena builds a new
 * director. A pointer to the director is therefore fetched again after a load, while the player
 * object can be carried across.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level_arena.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;

// Respawn time, enemies and crates of each level. The enemy counts 3, 2 and 1 are also the kills
// that clear the levels, so the Kill calls below depend on them.
const std::vector<LevelContents> kThreeLevels = {
    {6, {"E1", "E1", "E1"}, {"C1"}},
    {4, {"E1", "E2"}, {}},
    {3, {"E3"}, {}},
};

TEST(LevelSequence, EnteringPlaysTheStoredLevelWithThePlayerAtTheStart) {
    struct Case {
        const char* what;
        // Unset means the key is never written, so the first run meets a store without it rather
        // than a stored zero.
        std::optional<int> level, scores;
        int playedLevel;
        std::string scoresLabel;
    };
    const Case cases[] = {
        {"first run", std::nullopt, std::nullopt, 0, "SCORES : 0"},
        {"second level", 1, 40, 1, "SCORES : 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelArena arena(kThreeLevels);
        if (c.level) arena.Records().SetInt("Level", *c.level);
        if (c.scores) arena.Records().SetInt("Scores", *c.scores);
        arena.Enter();
        LevelScript1* director = arena.Director();
        ASSERT_NE(director, nullptr);
        EXPECT_TRUE(arena.world.GetLog().Contains("currentLevel " + std::to_string(c.playedLevel)));
        EXPECT_TRUE(arena.world.GetLog().Contains("levelTemplate.Count 3"));
        ASSERT_NE(arena.Player(), nullptr);
        EXPECT_EQ(arena.Player()->tag, "Player");
        EXPECT_EQ(arena.Player()->Position(), LevelArena::kStart);
        EXPECT_EQ(arena.Label("ScoresText"), c.scoresLabel);
        const LevelContents& played = kThreeLevels[c.playedLevel];
        EXPECT_EQ(director->spawnTime, played.respawnTime);
        EXPECT_EQ(director->enemuCount, static_cast<int>(played.enemies.size()));
        // Stored levels count from zero and template names from one: level 1 plays "Level2".
        EXPECT_NE(arena.world.Find("Level" + std::to_string(c.playedLevel + 1)), nullptr);
    }
}

TEST(LevelSequence, EnemiesAndCratesComeInListOrderEachOnItsOwnCountdown) {
    LevelArena arena({{5, {"E1", "E2", "E3"}, {"C1", "C2"}}});
    arena.Enter();
    struct Release {
        std::string name;
        double time;
        Vec3 position;
        bool doorOpening;  // the door over the spawn point was opening as it came
    };
    std::vector<Release> enemies, crates;
    std::vector<Object*> seen;
    // 40 seconds of frames, enough for the last enemy at about 11 s and the second crate at about
    // 21 s.
    for (int frame = 0; frame < 40 * 60; ++frame) {
        arena.world.Frame(LevelArena::kFrame);
        for (Object* o : arena.world.AllObjects()) {
            if ((o->tag != "Enemy" && o->tag != "Crate") || std::find(seen.begin(), seen.end(), o) != seen.end())
                continue;
            // An object is recorded in the first frame it is seen, so its time and position are
            // those of its release.
            seen.push_back(o);
            bool opening = false;
            for (DoorAnimation* door : arena.world.FindAll<DoorAnimation>()) {
                Object* point = door->GetObject().FindChild("Spawn");
                // Other doors may be moving too; a door counts just when its own spawn point is
                // where the object stands.
                opening |= door->doorAnim && Distance(point->Position(), o->Position()) < 1e-4f;
            }
            (o->tag == "Enemy" ? enemies : crates).push_back({o->name, arena.world.Time(), o->Position(), opening});
        }
    }
    ASSERT_EQ(enemies.size(), 3u);
    // The first enemy comes after 1 s and the others at the level's respawn time of 5 s.
    const double enemyTimes[] = {1, 6, 11};
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(enemies[i].name, "E" + std::to_string(i + 1));
        // Each countdown acts one frame after it runs out, so every release is a frame later.
        EXPECT_NEAR(enemies[i].time, enemyTimes[i], 0.1) << enemies[i].name;
        EXPECT_TRUE(enemies[i].doorOpening) << enemies[i].name;
    }
    ASSERT_EQ(crates.size(), 2u);
    // Crates are 20 s apart, a pace of their own that doesn't follow the level's respawn time.
    const double crateTimes[] = {1, 21};
    for (size_t i = 0; i < crates.size(); ++i) {
        EXPECT_EQ(crates[i].name, "C" + std::to_string(i + 1));
        EXPECT_NEAR(crates[i].time, crateTimes[i], 0.1) << crates[i].name;
        // Either supply point will do, since the test doesn't fix which one is picked.
        EXPECT_TRUE(crates[i].position == arena.supplyPoints[0] || crates[i].position == arena.supplyPoints[1]);
    }
    // A released template leaves its list, so both lists are empty at the end.
    LevelClass* level = arena.world.FindFirst<LevelClass>();
    EXPECT_TRUE(level->enemyList.empty());
    EXPECT_TRUE(level->ammoList.empty());
}

TEST(LevelSequence, ClearingALevelStoresTheProgressAndReplaysTheArenaWithThePlayerCarried) {
    struct Case {
        int mode;
        float healthAfter;  // the carried player had 40
    };
    // Entering the next level refills the carried player to 100 in mode 0 and leaves the 40 in
    // mode 1.
    for (const Case& c : {Case{0, 100}, Case{1, 40}}) {
        SCOPED_TRACE("Mode " + std::to_string(c.mode));
        LevelArena arena(kThreeLevels);
        arena.Records().SetInt("Mode", c.mode);
        arena.Records().SetInt("AllHS", 2);
        arena.Enter();
        // These references turn false once their object is destroyed, which a raw pointer couldn't
        // show; the check that the first director is gone relies on it.
        ObjectRef player = arena.Player();
        Ref<LevelScript1> first = arena.Director();
        first->AddHS();
        first->AddHS();
        EXPECT_EQ(first->hs, 2);
        EXPECT_EQ(first->playerScores, 10);
        // Two of the three enemies: one short of clearing the level.
        arena.Kill(2);
        EXPECT_FALSE(arena.world.GetLog().Contains("Level Clear!!"));
        arena.Kill(1);
        EXPECT_TRUE(arena.world.GetLog().Contains("Level Clear!!"));
        // This kill comes after the clear, so its 10 points must not reach the store. The stored
        // 40 is two headshots at 5 plus three kills at 10, and AllHS is the earlier 2 plus these
        // 2.
        arena.Kill(1);  // a late report, as remains make
        EXPECT_EQ(arena.Records().GetInt("Level", -1), 1);
        EXPECT_EQ(arena.Records().GetInt("AllHS", -1), 4);
        EXPECT_EQ(arena.Records().GetInt("Scores", -1), 40);
        EXPECT_EQ(arena.Label("LevelPanelText"), "LEVEL 1 CLEAR!\nSCORE : 40");
        // Find passes over inactive objects, and the panel is built inactive, so finding it means
        // it is shown.
        EXPECT_TRUE(arena.world.Find("LevelPanel"));

        // Health and position are moved off their starting values, so that the next level has
        // something to restore or to keep.
        player->GetComponent<PlayerHealth>()->currentHealth = 40;
        player->SetPosition({30, 0, 30});
        // The two runs stop 0.1 s before and 0.1 s after the panel's time, which pins the load
        // between them.
        arena.Run(LevelScript1::kPanelSeconds - 0.1f);
        EXPECT_EQ(arena.Director(), first.Get()) << "the panel is still up";
        arena.Run(0.2f);
        LevelScript1* next = arena.Director();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(first) << "a fresh director plays the next level";
        EXPECT_EQ(next->currentLevel, 1);
        // The total of headshots comes back from the store, while the count for the level starts
        // again at 0.
        EXPECT_EQ(next->allHs, 4);
        EXPECT_EQ(next->hs, 0);
        EXPECT_EQ(next->enemuCount, 2);
        EXPECT_EQ(arena.Player(), player.Get()) << "the same player, carried across the load";
        EXPECT_EQ(player->Position(), LevelArena::kStart);
        EXPECT_EQ(player->GetComponent<PlayerHealth>()->currentHealth, c.healthAfter);
        EXPECT_EQ(arena.Label("ScoresText"), "SCORES : 40");
        EXPECT_FALSE(arena.world.Find("LevelPanel")) << "the new arena's panel starts hidden";
    }
}

TEST(LevelSequence, TheLastLevelLeadsToSceneZeroAndTheNextEntrySaysNoLevel) {
    LevelArena arena(kThreeLevels);
    // Starts at the second level, whose two kills lead through the panel to the last one.
    arena.Records().SetInt("Level", 1);
    arena.Enter();
    arena.Kill(2);
    arena.Run(LevelScript1::kPanelSeconds + 0.1f);
    ASSERT_EQ(arena.Director()->currentLevel, 2);
    arena.Kill(1);
    // After the last level a single frame is enough to reach the start scene; there is no wait for
    // the panel's time.
    arena.world.Frame(LevelArena::kFrame);
    EXPECT_EQ(arena.world.SceneName(), "StartScene");
    EXPECT_EQ(arena.Player(), nullptr) << "no player is carried out of the arena";
    // Three levels have the indices 0 to 2, so a stored 3 lies past the end. The next entry finds
    // no level there, logs NoLevel, asks to quit and leaves neither a director nor a level behind.
    EXPECT_EQ(arena.Records().GetInt("Level", -1), 3);
    EXPECT_FALSE(arena.world.QuitRequested());

    arena.Enter();
    EXPECT_TRUE(arena.world.GetLog().Contains("NoLevel"));
    EXPECT_TRUE(arena.world.QuitRequested());
    EXPECT_EQ(arena.Director(), nullptr);
    EXPECT_EQ(arena.world.FindFirst<LevelClass>(), nullptr);
}

// A level is cleared by a reported kill, and one without enemies gets none. Having no enemies left
// is not enough, so after 30 s the director is still on level 0 and no progress is stored.
TEST(LevelSequence, AnEmptyLevelNeverEndsByItself) {
    LevelArena arena({{5, {}, {}}, {5, {"E1"}, {}}});
    arena.Enter();
    arena.Run(30);
    EXPECT_EQ(arena.Director()->currentLevel, 0);
    EXPECT_FALSE(arena.Records().HasKey("Level"));
}

// Every leaderboard entry as "board score", and the achievements reported complete.
struct Reported {
    std::vector<std::string> scores;
    std::vector<std::string> achievements;
};
// Flattens the service's records to plain strings, so a test can compare whole lists and would
// notice an extra entry.
Reported ReportedBy(GameServiceClient& service) {
    Reported r;
    GameServiceRecords all = service.ReadAll();
    for (const Leaderboard& board : all.leaderboards) {
        for (const LeaderboardEntry& e : board.entries) r.scores.push_back(board.id + " " + std::to_string(e.score));
    }
    for (const AchievementProgress& a : all.achievements) {
        // Partial progress is left out; an achievement counts here at exactly 100.
        if (a.progress == 100.0) r.achievements.push_back(a.id);
    }
    return r;
}

TEST(LevelReports, OneScorePerLevelToTheModesBoardAndAchievementsPastTheirThresholds) {
    struct Case {
        const char* what;
        int mode, scoresBefore, allHsBefore, headshots;
        std::string entry, successLine;
        std::vector<std::string> achievements;
    };
    const std::string one = "holdout.achievement.1", two = "holdout.achievement.2";
    // The cases sit on both sides of the thresholds: a score of 10 or 5 headshots earns nothing,
    // 11 or 6 does. In the third case the headshot lifts the total from 5 to 6 and adds its 5
    // points, hence the entry of 5.
    const Case cases[] = {
        {"score 10, 5 headshots",
         0,
         10,
         5,
         0,
         "holdout.leaderboard.survival 10",
         "Successfully reported scores progress",
         {}},
        {"score 11", 0, 11, 0, 0, "holdout.leaderboard.survival 11", "Successfully reported scores progress", {one}},
        {"6 headshots over the levels",
         0,
         0,
         5,
         1,
         "holdout.leaderboard.survival 5",
         "Successfully reported scores progress",
         {two}},
        {"Defense board",
         1,
         11,
         6,
         0,
         "holdout.leaderboard.defense 11",
         "Successfully reported HC scores progress",
         {one, two}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One enemy, so one EnemyDie clears the level, and a second level so that the cleared one
        // isn't the last.
        LevelArena arena({{5, {"E1"}, {}}, {5, {"E1"}, {}}});
        arena.Records().SetInt("Mode", c.mode);
        arena.Records().SetInt("Scores", c.scoresBefore);
        arena.Records().SetInt("AllHS", c.allHsBefore);
        arena.Enter();
        for (int i = 0; i < c.headshots; ++i) arena.Director()->AddHS();
        // Called directly rather than through Kill, which would add 10 points and move the score
        // off the case's value.
        arena.Director()->EnemyDie();
        arena.world.Frame(LevelArena::kFrame);  // the service answers in a later frame
        Reported reported = ReportedBy(arena.Service());
        EXPECT_THAT(reported.scores, ElementsAre(c.entry));
        EXPECT_EQ(reported.achievements, c.achievements);
        EXPECT_TRUE(arena.world.GetLog().Contains(c.successLine));
        int achievementLines = 0;
        for (const LogLine& line : arena.world.GetLog().Lines()) {
            achievementLines += line.text == "Successfully reported achievement progress";
        }
        EXPECT_EQ(achievementLines, static_cast<int>(c.achievements.size()));
        // S0 and S1 hold a refused score, so an accepted one leaves neither key.
        EXPECT_FALSE(arena.Records().HasKey("S0"));
        EXPECT_FALSE(arena.Records().HasKey("S1"));
    }
}

TEST(LevelReports, SignedOutNothingIsReportedOrKeptAndARefusedScoreIsKeptByMode) {
    struct Case {
        const char* what;
        bool signedIn;
        int mode;
        bool emptyIds;
        std::optional<int> s0, s1;
    };
    // The score is the stored 20 plus one kill of 10, so a refused report keeps 30: under S0 in
    // mode 0 and under S1 in mode 1. With 30 points and 9 headshots both achievements are past
    // their thresholds.
    const Case cases[] = {
        {"signed out", false, 0, false, std::nullopt, std::nullopt},
        {"signed out, refusing ids", false, 1, true, std::nullopt, std::nullopt},
        {"refused on the Survival board", true, 0, true, 30, std::nullopt},
        {"refused on the Defense board", true, 1, true, std::nullopt, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelArena arena({{5, {"E1"}, {}}, {5, {"E1"}, {}}});
        if (c.emptyIds) {
            // The service refuses empty ids. They are cleared through configure because the
            // director must have them before it wakes in Enter.
            arena.configure = [](LevelScript1& d) {
                d.survivalLeaderboard.clear();
                d.defenseLeaderboard.clear();
                d.achievements.clear();
            };
        }
        arena.Service().SetSignedIn(c.signedIn);
        arena.Records().SetInt("Mode", c.mode);
        arena.Records().SetInt("Scores", 20);
        arena.Records().SetInt("AllHS", 9);
        arena.Enter();
        arena.Kill(1);
        arena.Run(0.1f);
        Reported reported = ReportedBy(arena.Service());
        EXPECT_TRUE(reported.scores.empty());
        EXPECT_TRUE(reported.achievements.empty());
        // HasKey comes first so that an absent key compares as no value and not as some default
        // number.
        EXPECT_EQ(arena.Records().HasKey("S0") ? std::optional(arena.Records().GetInt("S0")) : std::nullopt, c.s0);
        EXPECT_EQ(arena.Records().HasKey("S1") ? std::optional(arena.Records().GetInt("S1")) : std::nullopt, c.s1);
        // Signed out, nothing is sent, so even the empty ids produce no failure line.
        const bool refused = c.signedIn && c.emptyIds;
        EXPECT_EQ(arena.world.GetLog().Contains("Failed to report achievement"), refused);
        EXPECT_FALSE(arena.world.GetLog().Contains("Successfully reported scores progress"));
    }
}

TEST(LevelSequence, DeathOrLeavingShowsTheLevelAndScoreThenTheModeSelectScreen) {
    for (const char* how : {"death", "pause menu exit"}) {
        SCOPED_TRACE(how);
        LevelArena arena(kThreeLevels);
        arena.Enter();
        // Three kills clear the first level and store 30 points. The single kill after the panel
        // brings the running score to 40 but doesn't clear the second level, which has two
        // enemies.
        arena.Kill(3);
        arena.Run(LevelScript1::kPanelSeconds + 0.1f);
        ASSERT_EQ(arena.Director()->currentLevel, 1);
        arena.Kill(1);
        if (std::string(how) == "death") {
            arena.Player()->GetComponent<PlayerHealth>()->ApplyDamage(200);
            // Death shows the panel after the dying time, so frames have to run first; leaving
            // through the menu shows it at once.
            arena.Run(PlayerHealth::kDyingSeconds + 0.1f);
        } else {
            arena.world.FindFirst<GameMenu>()->ExitGame();
        }
        EXPECT_EQ(arena.Label("LevelPanelText"), "RUN OVER AT LEVEL 2\nSCORE : 40");
        arena.Run(LevelScript1::kPanelSeconds + 0.1f);
        EXPECT_EQ(arena.world.SceneName(), "ModeScene");
        EXPECT_EQ(arena.Player(), nullptr) << "the carried player stays behind";
        // The unfinished level stores nothing: the panel shows 40, while the records stay at level
        // 1 and 30 points.
        EXPECT_EQ(arena.Records().GetInt("Level", -1), 1) << "the level is played again next time";
        EXPECT_EQ(arena.Records().GetInt("Scores", -1), 30) << "as the last cleared level left it";
    }
}

}  // namespace
}  // namespace holdout::test
