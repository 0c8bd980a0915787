/*
 * Turns a float into a JSON number by way of its shortest decimal text.
 */
#include "app/json_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace holdout {

nlohmann::json FloatJson(float value) {
    // JSON has no NaN or infinity, so both become null.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace holdout
