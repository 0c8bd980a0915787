#pragma once

#include <string>
#include <vector>

#include "game/flow/match_director.h"

namespace holdout {

class LevelClass;

// The level-sequence director. It plays the level template that the stored "Level" names:
// the player stands at the start point, the level's enemies come one by one through random
// spawn doors and its supplies drop one by one at random supply points, each on a countdown of
// its own. When as many enemies have died as the level held, it stores the progress, reports
// to the game service and reloads the arena, which plays the next level with the player
// carried over; after the last level it loads the first scene of the build. Kills, scores
// and headshots reach it through the mode flag of its arena (ModeScript::kLevels).
class LevelScript1 : public MatchDirector {
public:
    static constexpr const char* kTypeName = "LevelScript1";

    static constexpr int kAchievementScoresAbove = 10;    // achievement 1: a score above this
    static constexpr int kAchievementHeadshotsAbove = 5;  // achievement 2: headshots over all levels
    static constexpr float kPanelSeconds = 3;             // the level panel stays up this long, seconds

    ObjectRef playerStartPoint;              // where the player stands at every level's start
    TemplateRef FPSPlayerTemplate;           // made when no "FPSPlayer" is there yet
    std::vector<TemplateRef> levelTemplate;  // the levels in playing order, each with a LevelClass
    std::vector<ObjectRef> spawnPoints;      // each on or under a spawn door
    std::vector<ObjectRef> ammoSpawnPoints;  // supply drop points
    ObjectRef levelPanel;                    // hidden panel shown after a level and at the run's end
    ObjectRef levelPanelText;                // the label on it
    // The game service's names for this game's leaderboards and achievements 1 to 5.
    std::string survivalLeaderboard = "holdout.leaderboard.survival";
    std::string defenseLeaderboard = "holdout.leaderboard.defense";
    std::vector<std::string> achievements = {"holdout.achievement.1", "holdout.achievement.2", "holdout.achievement.3",
                                             "holdout.achievement.4", "holdout.achievement.5"};
    ObjectRef currentSpawnPoint;  // spawn point of the last enemy
    float spawnTime = 20;         // seconds between enemies: the level's respawnTime
    float t = 1;                  // seconds to the next enemy
    float ammoSpawnTime = 20;     // seconds between supplies
    float ta = 1;                 // seconds to the next supply
    int enemuCount = 0;           // enemies the level held when it started
    int enemyDie = 0;             // enemies killed in this level
    int currentLevel = 0;         // index into levelTemplate, from "Level"
    // playerScores: the score, carried from level to level in "Scores".
    int allHs = 0;  // headshots of the levels before this one, from "AllHS"
    // hs: the headshots in this level.

    Kind DirectorKind() const override { return Kind::Levels; }

    // Reads the progress, places the player (made if none was carried over) and starts the
    // stored level; with no level left, logs "NoLevel" and quits.
    void OnEnable() override;
    // The enemy countdown, then the supply countdown.
    void Update() override;

    // Ends the level when the kills reach the level's enemy count, once.
    void EnemyDie() override;
    // Stores the progress, reports, and moves on: the arena again for the next level, or the
    // first scene after the last.
    void LevelDone() override;
    // The player died or left: shows the level reached and the score, then the mode-select
    // screen. The stored progress stays where the last cleared level put it.
    void EndMatch() override;

    // The score to the leaderboard of the stored "Mode"; nothing while signed out.
    void ReportPlayerScores();
    // Achievement a (1 to 5) as complete, under the empty name for any other a; nothing
    // while signed out.
    void ReportPlayerAchievement(int a);

    // The cleared level's number and the score for a while, then the arena again.
    Routine ShowLevelPanel();
    // The level reached and the score for a while, then the mode-select screen.
    Routine ShowRunOver();

    static void Describe(TypeBuilder<LevelScript1>& t);

private:
    // The level instance's lists; none once the level object is gone.
    LevelClass* Level() const;
    void ReleaseEnemy();
    void DropSupply();
    void ShowPanel(std::string text);
    // The carried player goes with the arena instead of into the next scene.
    void DropCarriedPlayer();

    Ref<LevelClass> level_;   // the level instance started when enabled
    bool levelDone_ = false;  // LevelDone has run for this level
    bool runOver_ = false;    // EndMatch has run
};

}  // namespace holdout
