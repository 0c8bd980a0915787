#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A frame read back from the screen: RGBA, 8 bits per channel, rows from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // x from the left, y from the top; both inside the image.
    Pixel At(int x, int y) const;
};

// Writes image as a PNG file; false if it cannot be written.
bool SavePng(const PixelImage& image, const std::string& path);

}  // namespace holdout
