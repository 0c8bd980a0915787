#pragma once

namespace holdout {

// The argument of a named message: none, an int or a float. A receiver taking a float gets an
// int argument as the same value in float.
struct MessageArg {
    enum class Kind { None, Int, Float };
    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0;

    MessageArg() = default;
    MessageArg(int v) : kind(Kind::Int), intValue(v), floatValue(static_cast<float>(v)) {}    // NOLINT
    MessageArg(float v) : kind(Kind::Float), intValue(static_cast<int>(v)), floatValue(v) {}  // NOLINT
};

}  // namespace holdout
