#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/math.h"
#include "platform/render/pixel_image.h"
#include "platform/ui/screen_rect.h"

namespace holdout::test {

// Each channel within tolerance of the colour's, on the 0-255 scale.
inline bool Near(Pixel p, Color c, int tolerance = 2) {
    auto close = [&](uint8_t v, float f) {
        return std::abs(static_cast<int>(v) - static_cast<int>(std::lround(f * 255))) <= tolerance;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

// The channel that stands out: 0 red, 1 green, 2 blue; -1 when none leads by margin.
inline int DominantChannel(Pixel p, int margin = 80) {
    int c[3] = {p.r, p.g, p.b};
    for (int i = 0; i < 3; ++i) {
        if (c[i] >= c[(i + 1) % 3] + margin && c[i] >= c[(i + 2) % 3] + margin) return i;
    }
    return -1;
}

inline double MeanBrightness(const PixelImage& image) {
    double sum = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) sum += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
    return sum / (static_cast<double>(image.width) * image.height * 3 * 255);
}

// Pixels of rect (clipped to the image) that are not near the colour.
inline int CountUnlike(const PixelImage& image, ScreenRect rect, Color background) {
    int count = 0;
    for (int y = std::max(0, static_cast<int>(rect.y));
         y < std::min(image.height, static_cast<int>(rect.y + rect.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(rect.x));
             x < std::min(image.width, static_cast<int>(rect.x + rect.width)); ++x) {
            if (!Near(image.At(x, y), background, 8)) ++count;
        }
    }
    return count;
}

}  // namespace holdout::test
