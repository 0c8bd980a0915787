#pragma once

// What a match's score must be made of: each kill's award, read from the enemy templates.
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "holdout_process.h"

namespace holdout::test {

// What an enemy of each kind awards when it dies.
inline std::set<int> KillAwards() {
    std::set<int> awards;
    for (const char* kind : {"Enemy1", "Enemy2", "Enemy3"}) {
        nlohmann::json enemy =
            nlohmann::json::parse(ReadAll(std::string(HOLDOUT_CONTENT_DIR) + "/templates/" + kind + ".json"));
        for (const nlohmann::json& component : enemy["components"]) {
            if (component["type"] == "AIController") awards.insert(component.value("aiScores", 25));
        }
    }
    return awards;
}

// Whether score is the sum of exactly kills awards.
inline bool SumOfAwards(int score, int kills, const std::set<int>& awards) {
    if (kills == 0) return score == 0;
    for (int award : awards) {
        if (award <= score && SumOfAwards(score - award, kills - 1, awards)) return true;
    }
    return false;
}

}  // namespace holdout::test
