#pragma once

// What a match's score must be made of: each kill's award, read from the enemy templates.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "holdout_process.h"

namespace holdout::test {

// What an enemy of each kind awards when it dies.
inline std::set<int> KillAwards() {
    std::set<int> awards;
    for (const char* kind : {"Enemy1", "Enemy2", "Enemy3"}) {
        nlohmann::json enemy = nlohmann::json::parse(
            ReadAll(std::string(HOLDOUT_CONTENT_DIR) + "/templates/" + kind + ".json"));
        for (const nlohmann::json& component : enemy["components"]) {
            if (component["type"] == "AIController") awards.insert(component.value("aiScores", 25));
        }
    }
    return awards;
}

// The numbers of kills whose awards can add up to score exactly, fewest first. Sums are
// gathered kill by kill, so that a long match's hundreds of kills take moments.
inline std::vector<int> KillCountsFor(int score, const std::set<int>& awards) {
    std::vector<int> counts;
    if (score == 0) counts.push_back(0);
    if (awards.empty() || *awards.begin() <= 0) return counts;
    std::set<int> sums{0};
    for (int kills = 1; kills <= score / *awards.begin(); ++kills) {
        std::set<int> next;
        for (int sum : sums) {
            for (int award : awards) {
                if (sum + award <= score) next.insert(sum + award);
            }
        }
        sums = std::move(next);
        if (sums.count(score)) counts.push_back(kills);
    }
    return counts;
}

// Whether score is the sum of exactly kills awards.
inline bool SumOfAwards(int score, int kills, const std::set<int>& awards) {
    const std::vector<int> counts = KillCountsFor(score, awards);
    return std::find(counts.begin(), counts.end(), kills) != counts.end();
}

}  // namespace holdout::test
