#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/data/content_error.h"

namespace holdout::data {

// Typed reads of one JSON value; each fails at `at` with "expected ..." when the value does not
// fit. `what` names the expected value as the error line should ("a number").
bool ReadBool(const nlohmann::json& value, const Place& at, std::string_view what = "a boolean");
int ReadInt(const nlohmann::json& value, const Place& at, std::string_view what = "an integer");
// A whole number from min to max; anything else, however far out, fails with the one range
// ("expected a layer from 0 to 31").
int ReadIntInRange(const nlohmann::json& value, const Place& at, std::string_view what, int min, int max);
float ReadFloat(const nlohmann::json& value, const Place& at, std::string_view what = "a number");
const std::string& ReadString(const nlohmann::json& value, const Place& at, std::string_view what = "a string");
Vec3 ReadVec3(const nlohmann::json& value, const Place& at, std::string_view what = "a 3-vector [x, y, z]");
Quat ReadEulerRotation(const nlohmann::json& value, const Place& at,
                       std::string_view what = "a rotation [x, y, z] in degrees");
Color ReadColor(const nlohmann::json& value, const Place& at,
                std::string_view what = "a colour [r, g, b] or [r, g, b, a]");

}  // namespace holdout::data
