/*
 * Runs the same match-score tests against the Survival and the Defense director through one typed
 * fixture, which picks the record keys that belong to the director under test. Tests feed points,
 * headshots and kills to the director, then read the HUD labels and the record store back. The
 * stored best is read as the director is enabled, so it has to be in the store before AddDirector;
 * tests that need one build an arena of their own and leave the fixture's alone.
 */
#include <gtest/gtest.h>

#include "arena.h"
#include "game/directors/level_defense_script.h"
#include "game/directors/level_script.h"

namespace holdout::test {
namespace {

// The base class depends on D, so test bodies reach these members through this->.
template <class D>
struct MatchScore : ::testing::Test {
    // Declared before director, whose initializer already uses the arena.
    Arena arena;
    D* director = arena.AddDirector<D>();
    // A type other than LevelScript falls to the Defense keys, so a third director added to the
    // list would be checked against those unless this choice grows too.
    static const record_keys::ModeKeys& Keys() {
        return std::is_same_v<D, LevelScript> ? record_keys::kSurvival : record_keys::kDefense;
    }
    static const record_keys::ModeKeys& OtherKeys() {
        return std::is_same_v<D, LevelScript> ? record_keys::kDefense : record_keys::kSurvival;
    }
};
using Directors = ::testing::Types<LevelScript, LevelDefenseScript>;
// Instantiates every TYPED_TEST below once per director type.
TYPED_TEST_SUITE(MatchScore, Directors);

TYPED_TEST(MatchScore, EnableShowsTheScoreAndTheStoredBestOfItsMode) {
    Arena arena;
    arena.Records().SetInt(this->Keys().bestScores, 340);
    // A director reading the wrong mode's key would show 999 instead of 340.
    arena.Records().SetInt(this->OtherKeys().bestScores, 999);
    auto* director = arena.AddDirector<TypeParam>();
    EXPECT_EQ(director->playerBestScores, 340);
    EXPECT_EQ(arena.LabelText(arena.menu->scoresText), "SCORES : 0");
    EXPECT_EQ(arena.LabelText(arena.menu->bestScoresText), "BEST SCORES : 340");

    // 400 already beats the stored 340, yet the label follows the store, which changes only when
    // the match is done.
    director->AddScores(400);
    EXPECT_EQ(arena.LabelText(arena.menu->bestScoresText), "BEST SCORES : 340");  // not raised in the match
    // The store is changed while the director is off, so the 500 seen below can only come from a
    // fresh read on enabling.
    director->GetObject().SetActive(false);
    arena.Records().SetInt(this->Keys().bestScores, 500);
    director->GetObject().SetActive(true);
    EXPECT_EQ(director->playerScores, 400);  // enabling again keeps the counters
    EXPECT_EQ(arena.LabelText(arena.menu->scoresText), "SCORES : 400");
    EXPECT_EQ(arena.LabelText(arena.menu->bestScoresText), "BEST SCORES : 500");
}

TYPED_TEST(MatchScore, HeadshotIsOneHeadshotAndFivePointsAndAKillOnlyAKill) {
    auto* d = this->director;
    d->AddScores(30);
    // 30 points plus 5 for the headshot give 35, and the kill after it leaves that sum as it is.
    d->AddHS();
    EXPECT_EQ(d->hs, 1);
    EXPECT_EQ(d->playerScores, 35);
    EXPECT_EQ(this->arena.LabelText(this->arena.menu->scoresText), "SCORES : 35");
    d->EnemyDie();
    EXPECT_EQ(d->k, 1);
    EXPECT_EQ(d->playerScores, 35);
}

TYPED_TEST(MatchScore, LevelDoneWritesCountersAlwaysAndABestOnlyWhenStrictlyHigher) {
    struct Case {
        const char* what;
        int storedBest;  // -1: absent
        int match;
        int bestAfter;  // -1: still absent
    };
    // In the last case an absent best counts as zero: a match of 0 isn't strictly higher, so no
    // key is written.
    const Case cases[] = {
        {"higher", 50, 100, 100},  {"equal", 100, 100, 100},         {"lower", 100, 40, 100},
        {"first match", -1, 7, 7}, {"zero over nothing", -1, 0, -1},
    };
    for (const Case& c : cases) {
        Arena arena;
        RecordStore& records = arena.Records();
        const record_keys::ModeKeys& keys = this->Keys();
        for (std::string_view best : {keys.bestScores, keys.bestHs, keys.bestK}) {
            if (c.storedBest >= 0) records.SetInt(best, c.storedBest);
        }
        // A stale score above every case's match value shows that the current counters are
        // overwritten, not kept at their maximum.
        records.SetInt(keys.scores, 12345);
        auto* d = arena.AddDirector<TypeParam>();
        d->playerScores = c.match;
        d->hs = c.match;
        d->k = c.match;
        d->LevelDone();
        for (std::string_view current : {keys.scores, keys.hs, keys.k}) {
            EXPECT_EQ(records.GetInt(current, -1), c.match) << c.what << " " << current;
        }
        for (std::string_view best : {keys.bestScores, keys.bestHs, keys.bestK}) {
            EXPECT_EQ(records.GetInt(best, -1), c.bestAfter) << c.what << " " << best;
        }
        for (std::string_view other : {this->OtherKeys().scores, this->OtherKeys().bestScores}) {
            EXPECT_FALSE(records.HasKey(other)) << c.what << " " << other;
        }
        // The loading panel is up as soon as LevelDone returns; the results scene is checked after
        // one more frame.
        EXPECT_TRUE(arena.menu->loadingPanel->ActiveSelf());
        arena.world.Frame(1.0f / 60);
        EXPECT_EQ(arena.world.SceneName(), "ResultsScene");
    }
}

}  // namespace
}  // namespace holdout::test
