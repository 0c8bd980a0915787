#pragma once

#include "game/flow/match_director.h"
#include "game/flow/record_keys.h"

namespace holdout {

// The scoring half that both arena directors share: the match's counters, the HUD's score
// labels, and the end of the match into the results screen. Enemies, remains and weapons
// report through AddScores, AddHS and EnemyDie; the player's death, the pause menu's exit
// and the gate end the match through LevelDone.
class ArenaDirector : public MatchDirector {
public:
    // playerScores and hs: the score and the headshots of this match.
    int k = 0;                 // kills of this match
    int playerBestScores = 0;  // the mode's stored best score when the director was enabled

    // Reads the stored best score and shows both score labels. The best label is not raised
    // during the match, even when the score passes it.
    void OnEnable() override;

    void EnemyDie() override;
    // Stores the counters and every best value they beat, then loads the results screen.
    // The timers go on until the scene is replaced; a second call writes the same again.
    void LevelDone() override;

protected:
    explicit ArenaDirector(const record_keys::ModeKeys& keys) : keys_(keys) {}

    // The counters' fields and operations, for the directors' Describe.
    template <class T>
    static void DescribeScoreFields(TypeBuilder<T>& t);
    template <class T>
    static void DescribeScoreOperations(TypeBuilder<T>& t);

private:
    const record_keys::ModeKeys& keys_;  // the mode's records
};

template <class T>
void ArenaDirector::DescribeScoreFields(TypeBuilder<T>& t) {
    t.template Working<int>("playerScores", &T::playerScores)
        .template Working<int>("k", &T::k)
        .template Working<int>("hs", &T::hs)
        .template Working<int>("playerBestScores", &T::playerBestScores);
}

template <class T>
void ArenaDirector::DescribeScoreOperations(TypeBuilder<T>& t) {
    t.Operation("AddHS", &T::AddHS).Operation("EnemyDie", &T::EnemyDie).Operation("LevelDone", &T::LevelDone);
}

}  // namespace holdout
