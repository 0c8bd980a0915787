#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace holdout {

class World;

// The JSON a headless run prints at its end: scene, frames, time, wall_ms, records, labels,
// counts, inspect, log_lines, and objects when objectTags names any ("*" for every tag).
nlohmann::json RunSummary(World& world, double time, double wallMilliseconds,
                          const std::vector<std::string>& inspectTypes,
                          const std::vector<std::string>& objectTags = {});

}  // namespace holdout
