/*
 * Turns floats into JSON numbers through their shortest decimal text, parsed again as a double so
 * that the JSON prints those few digits.
 */
#include "app/report/json_numbers.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace holdout {

nlohmann::json FloatJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::json ExactFloatJson(float value) {
    nlohmann::json shortest = FloatJson(value);
    if (shortest.is_null()) return shortest;
    auto back = static_cast<float>(shortest.get<double>());
    // The bits are compared because == would take -0 and 0 as equal.
    if (std::bit_cast<uint32_t>(back) == std::bit_cast<uint32_t>(value)) return shortest;
    return static_cast<double>(value);  // a double holds every float exactly
}

}  // namespace holdout
