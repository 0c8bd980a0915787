/*
 * Checks one JSON value at a time and converts it to an engine type, failing at the given place
 * when the type, shape or range is wrong. Integers go through WholeNumber and vectors and colours
 * through ReadNumbers, which only report a misfit; the public readers word the error. Range checks
 * come before narrowing, since converting an out-of-range double to int or float is undefined.
 */
#include "platform/data/json_values.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace holdout::data {

namespace {

[[noreturn]] void Expected(const Place& at, std::string_view what) { at.Fail("expected " + std::string(what)); }

// The value as a whole number (3.0 is one), or nothing.
std::optional<double> WholeNumber(const nlohmann::json& value) {
    // Unsigned is tested first because is_number_integer is also true for it, and
    // 18446744073709551615 read as int64_t would turn into -1. Doubles round very large integers,
    // but not enough to bring one back into int range.
    if (value.is_number_unsigned()) return static_cast<double>(value.get<uint64_t>());
    if (value.is_number_integer()) return static_cast<double>(value.get<int64_t>());
    if (value.is_number_float() && std::trunc(value.get<double>()) == value.get<double>()) return value.get<double>();
    return std::nullopt;
}

}  // namespace

bool ReadBool(const nlohmann::json& value, const Place& at, std::string_view what) {
    if (!value.is_boolean()) Expected(at, what);
    return value.get<bool>();
}

int ReadInt(const nlohmann::json& value, const Place& at, std::string_view what) {
    std::optional<double> number = WholeNumber(value);
    if (!number) Expected(at, what);
    // 3.0 passes and gives 3; 2.5 has already failed above; 2147483648 fails here with the range
    // in the message.
    if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
        Expected(at, std::string(what) + " from -2147483648 to 2147483647");
    }
    return static_cast<int>(*number);
}

int ReadIntInRange(const nlohmann::json& value, const Place& at, std::string_view what, int min, int max) {
    std::optional<double> number = WholeNumber(value);
    // A wrong type, a fraction and a number out of range share one message: for 0 to 31, "a", 2.5
    // and 32 all fail alike.
    if (!number || *number < min || *number > max) {
        Expected(at, std::string(what) + " from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return static_cast<int>(*number);
}

float ReadFloat(const nlohmann::json& value, const Place& at, std::string_view what) {
    if (!value.is_number()) Expected(at, what);
    double number = value.get<double>();
    if (std::abs(number) > std::numeric_limits<float>::max()) Expected(at, std::string(what) + " in float range");
    return static_cast<float>(number);
}

// The reference points into value, so it is good only while that JSON value lives unchanged.
const std::string& ReadString(const nlohmann::json& value, const Place& at, std::string_view what) {
    if (!value.is_string()) Expected(at, what);
    return value.get_ref<const std::string&>();
}

namespace {

// Three or (with allowFour) four numbers.
bool ReadNumbers(const nlohmann::json& value, bool allowFour, float (&out)[4]) {
    if (!value.is_array() || (value.size() != 3 && !(allowFour && value.size() == 4))) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        double number = value[i].get<double>();
        if (std::abs(number) > std::numeric_limits<float>::max()) return false;
        // Only as many slots as the array has are written; the rest keep what the caller put
        // there.
        out[i] = static_cast<float>(number);
    }
    return true;
}

}  // namespace

Vec3 ReadVec3(const nlohmann::json& value, const Place& at, std::string_view what) {
    float n[4];
    if (!ReadNumbers(value, false, n)) Expected(at, what);
    return {n[0], n[1], n[2]};
}

Quat ReadEulerRotation(const nlohmann::json& value, const Place& at, std::string_view what) {
    return Quat::Euler(ReadVec3(value, at, what));
}

Color ReadColor(const nlohmann::json& value, const Place& at, std::string_view what) {
    // The ones supply alpha when it is left out: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    float n[4] = {1, 1, 1, 1};
    if (!ReadNumbers(value, true, n)) Expected(at, what);
    for (float channel : n) {
        if (channel < 0 || channel > 1) Expected(at, std::string(what) + " with values from 0 to 1");
    }
    return {n[0], n[1], n[2], n[3]};
}

}  // namespace holdout::data
