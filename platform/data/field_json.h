#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/component.h"

namespace holdout {

// A field's current value as JSON, for the inspector: object and component references as
// the object's name (null when absent), templates by name (a weighted entry whose weight is not
// 1 as {"template", "weight"}), vectors as [x, y, z], rotations as
// Euler degrees, colours as [r, g, b, a], lists as arrays, event lists as arrays of
// {"target", "component", "operation"}.
nlohmann::json FieldToJson(const FieldDescription& field, Component& component);

// Every described field of the component, configured and working: {name: value}.
nlohmann::json DescribeComponent(Component& component);

}  // namespace holdout
