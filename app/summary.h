#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace holdout {

class World;

// The JSON a headless run prints at its end: scene, frames, time, wall_ms, records, labels,
// counts, inspect, log_lines.
nlohmann::json RunSummary(World& world, double time, double wallMilliseconds,
                          const std::vector<std::string>& inspectTypes);

}  // namespace holdout
