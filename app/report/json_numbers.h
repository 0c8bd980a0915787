#pragma once

#include <nlohmann/json.hpp>

namespace holdout {

// A float as JSON with its shortest decimal form (0.1f prints as 0.1, not 0.100000001).
nlohmann::json FloatJson(float value);

// A float as JSON that reads back (as a double, then cast to float) as the very same float,
// the sign of zero included: the shortest form where that holds, else the exact one. Null
// for a value that is not finite.
nlohmann::json ExactFloatJson(float value);

}  // namespace holdout
