/*
 * Judges one parsed assignment against the table of records the game writes, in the order key,
 * type, range, and words the first mismatch for the user.
 */
#include "app/commands/record_values.h"

#include <algorithm>
#include <sstream>

#include "game/flow/record_keys.h"

namespace holdout {

namespace {

// A whole float gets a point, so a bound of 1 reads 1.0, the form --set expects for a float.
std::string Number(double value, bool isFloat) {
    if (!isFloat) return std::to_string(static_cast<long long>(value));
    std::ostringstream text;
    text << value;
    if (text.str().find('.') == std::string::npos) text << ".0";
    return text.str();
}

}  // namespace

std::string CheckRecordValue(const RecordAssignment& a) {
    const auto& keys = record_keys::kAllKeys;
    auto known = std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.key == a.key; });
    if (known == keys.end()) return "the game has no record named " + a.key;
    const std::string type = known->isFloat ? "a float (with a decimal point)" : "an int";
    if (known->isFloat != a.isFloat) return a.key + " holds " + type;
    // A double holds any int or float exactly, so one comparison serves both types; both bounds
    // are allowed values.
    const double value = a.isFloat ? a.floatValue : a.intValue;
    if (value < known->min || value > known->max) {
        return a.key + " holds " + type + " from " + Number(known->min, a.isFloat) + " to " +
               Number(known->max, a.isFloat);
    }
    return {};
}

}  // namespace holdout
