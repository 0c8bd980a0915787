#pragma once

#include "platform/core/component.h"

namespace holdout {

class World;

// The director of the running arena, as the subsystems below it see it: enemies, remains and
// weapons report kills, scores and headshots; the player's death, the gate and the pause
// menu end the match. Declared here so that they need not include the directors. Every
// director keeps the score and the headshots alike.
class MatchDirector : public Component {
public:
    enum class Kind { Survival, Defense, Levels };

    static constexpr int kHeadshotScores = 5;  // what a headshot adds to the score

    int playerScores = 0;  // the score
    int hs = 0;            // the headshots

    virtual Kind DirectorKind() const = 0;
    // Adds to the score and shows it on the HUD, when there is one.
    void AddScores(int scores);
    // One headshot, worth kHeadshotScores points.
    void AddHS();
    // One kill; the score comes through AddScores.
    virtual void EnemyDie() = 0;
    virtual void LevelDone() = 0;
    // The player died or left through the pause menu. A match director ends the match as
    // LevelDone does; the level director, whose LevelDone means a cleared level, ends its run.
    virtual void EndMatch() { LevelDone(); }
};

// The director that kills and headshots go to under the mode flag's value (ModeScript.m):
// 0 Survival, 2 the level sequence, any other value Defense.
MatchDirector::Kind DirectorKindForFlag(int modeFlag);
// The director that ends the match under the stored "Mode" record.
MatchDirector::Kind DirectorKindForMode(int storedMode);
// The first active director of that kind, or null.
MatchDirector* FindDirector(const World& world, MatchDirector::Kind kind);
// The director that the player's death and the pause menu's exit end the match with (through
// EndMatch): the level director where one runs, whatever "Mode" says, else the stored Mode's,
// else (Mode left stale) the other wave director, the one the arena has.
MatchDirector* FindEndingDirector(const World& world, int storedMode);

}  // namespace holdout
