/*
 * Looks up single pixels in a tightly packed RGBA byte array and hands whole images to
 * stb_image_write as PNG.
 */
#include "platform/render/pixel_image.h"

#include <stb_image_write.h>

namespace holdout {

Pixel PixelImage::At(int x, int y) const {
    // Widened before multiplying, so big images don't overflow int. With width 4, pixel (1, 2)
    // starts at byte 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool SavePng(const PixelImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

}  // namespace holdout
