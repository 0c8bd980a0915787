/*
 * Follows a match from outside and words its result. Watch copies the numbers out of the director
 * on each call, so in a frame without a director the last ones stand. Text only formats what was
 * copied.
 */
#include "app/report/match_report.h"

#include <cmath>

#include "game/directors/wave_director.h"
#include "game/flow/match_status.h"
#include "game/flow/scene_names.h"
#include "platform/core/world.h"

namespace holdout {

namespace {

std::string Clock(float seconds) {
    // Whole seconds, rounded down: 125.7 becomes 125 and prints as 2:05.
    const int whole = static_cast<int>(std::floor(seconds));
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

void MatchReport::Watch(const World& world) {
    if (const WaveDirector* director = world.FindFirst<WaveDirector>()) {
        seen_ = true;
        defense_ = director->DirectorKind() == MatchDirector::Kind::Defense;
        waves_ = director->wave;
        kills_ = director->k;
        headshots_ = director->hs;
        score_ = director->playerScores;
        if (const MatchStatus* status = world.FindFirst<MatchStatus>()) time_ = status->timeSurvived;
    }
    // This stands outside the director's block because the results scene may have none. Requiring
    // seen_ keeps a run that merely opens on that scene from counting as an ended match.
    if (seen_ && world.SceneName() == scene_names::kResultsScene) ended_ = true;
}

std::string MatchReport::Text() const {
    if (!seen_) return {};
    return std::string(defense_ ? "Defense" : "Survival") + " match, the bot at the controls" +
           (ended_ ? " (the match ended)" : "") + ":\n  waves " + std::to_string(waves_) + ", kills " +
           std::to_string(kills_) + ", headshots " + std::to_string(headshots_) + ", score " + std::to_string(score_) +
           ", time " + Clock(time_) + "\n";
}

}  // namespace holdout
