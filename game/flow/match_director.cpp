#include "game/flow/match_director.h"

#include "game/flow/record_keys.h"
#include "platform/core/world.h"

namespace holdout {

MatchDirector::Kind DirectorKindForFlag(int modeFlag) {
    return modeFlag != 0 ? MatchDirector::Kind::Defense : MatchDirector::Kind::Survival;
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

}  // namespace holdout
