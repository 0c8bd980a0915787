#pragma once

// What the benchmarks of whole game frames share: the game's content, loaded once, and
// start positions spread over the Survival arena's ground.
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/game_content.h"
#include "app/type_registration.h"
#include "platform/core/math.h"

namespace holdout::bench {

inline GameContent& Game() {
    static const std::unique_ptr<GameContent> content = [] {
        RegisterAllTypes();
        std::string error;
        auto loaded = LoadGameContent(HOLDOUT_CONTENT_DIR, error);
        if (!loaded) std::fprintf(stderr, "%s\n", error.c_str());
        return loaded;
    }();
    return *content;
}

// Spread over the arena's ground at 8 to 40 units from the player, the same every run.
inline std::vector<Vec3> StartPositions(Vec3 player, int count) {
    std::mt19937 random(17);
    std::uniform_real_distribution<float> angle(0, 6.2831853f), distance(8, 40);
    std::vector<Vec3> starts;
    while (static_cast<int>(starts.size()) < count) {
        float a = angle(random), d = distance(random);
        Vec3 p{player.x + d * std::cos(a), 0, player.z + d * std::sin(a)};
        if (p.x > 102 && p.x < 188 && p.z > 152 && p.z < 228) starts.push_back(p);
    }
    return starts;
}

}  // namespace holdout::bench
