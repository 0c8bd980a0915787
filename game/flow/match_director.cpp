#include "game/flow/match_director.h"

#include "game/flow/game_menu.h"
#include "game/flow/mode_script.h"
#include "game/flow/record_keys.h"
#include "platform/core/world.h"

namespace holdout {

void MatchDirector::AddScores(int scores) {
    playerScores += scores;
    if (GameMenu* menu = GetWorld().FindFirst<GameMenu>()) menu->ShowScores(playerScores);
}

void MatchDirector::AddHS() {
    hs += 1;
    AddScores(kHeadshotScores);
}

MatchDirector::Kind DirectorKindForFlag(int modeFlag) {
    switch (modeFlag) {
        case ModeScript::kSurvival: return MatchDirector::Kind::Survival;
        case ModeScript::kLevels: return MatchDirector::Kind::Levels;
        default: return MatchDirector::Kind::Defense;
    }
}

MatchDirector::Kind DirectorKindForMode(int storedMode) {
    return storedMode != record_keys::kModeSurvival ? MatchDirector::Kind::Defense : MatchDirector::Kind::Survival;
}

MatchDirector* FindDirector(const World& world, MatchDirector::Kind kind) {
    for (MatchDirector* director : world.FindAll<MatchDirector>()) {
        if (director->DirectorKind() == kind) return director;
    }
    return nullptr;
}

MatchDirector* FindEndingDirector(const World& world, int storedMode) {
    using Kind = MatchDirector::Kind;
    if (MatchDirector* levels = FindDirector(world, Kind::Levels)) return levels;
    const Kind named = DirectorKindForMode(storedMode);
    if (MatchDirector* director = FindDirector(world, named)) return director;
    // "Mode" is stale (an arena entered directly, or by a road that does not write it): the
    // arena's own wave director ends the match, or it would run on forever.
    return FindDirector(world, named == Kind::Survival ? Kind::Defense : Kind::Survival);
}

}  // namespace holdout
