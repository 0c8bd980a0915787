#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

// A texture made in code, RGBA, 8 bits per channel, rows from the top.
struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The textures that content may name, drawn by the GUI pass and by images: "blood" (or
// "damage"), a red vignette for the damage tint; "vignette", a dark one; "white", a plain
// fill. Any other name falls back to "white", so its tint still shows; KnownTexture tells which.
TexturePixels GenerateTexture(std::string_view name);
bool KnownTexture(std::string_view name);
std::vector<std::string> TextureNames();  // every known name, for content checks

}  // namespace holdout
