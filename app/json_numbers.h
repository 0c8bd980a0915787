#pragma once

#include <nlohmann/json.hpp>

namespace holdout {

// A float as JSON with its shortest decimal form (0.1f prints as 0.1, not 0.100000001).
nlohmann::json FloatJson(float value);

}  // namespace holdout
