#pragma once

namespace holdout {

// A rectangle in screen pixels, origin at the top-left corner, y growing downwards.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool Contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

}  // namespace holdout
