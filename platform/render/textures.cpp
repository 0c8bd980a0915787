/*
 * Paints square images from formulas instead of files. A table pairs each name with a function
 * that turns a position, 0-1 across and down, into a colour; GenerateTexture looks the function
 * up, calls it once per pixel and packs the results into bytes. The name queries read the same
 * table, so a new row is enough to add a texture.
 */
#include "platform/render/textures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace holdout {

namespace {

constexpr int kTextureSize = 256;

struct Rgba {
    float r, g, b, a;  // 0-1
};

// 0 at the centre, 1 in the corners' circle.
float EdgeDistance(float u, float v) {
    float x = u * 2 - 1, y = v * 2 - 1;
    return std::min(1.0f, std::sqrt(x * x + y * y) / std::sqrt(2.0f));
}

// Clear in the middle, thickening towards the edges, in uneven radial runs so it reads as
// blood rather than a flat frame.
Rgba Blood(float u, float v) {
    float x = u * 2 - 1, y = v * 2 - 1;
    float angle = std::atan2(y, x);
    // Ranges over 0-1 and moves the start of the red between 0.30 and 0.42 of the way to the
    // corner. Whole multiples of the angle make the runs meet without a seam where atan2 jumps
    // from pi to -pi.
    float runs = 0.5f + 0.25f * (std::sin(angle * 5) + std::sin(angle * 11 + 1.3f));
    float edge = std::clamp((EdgeDistance(u, v) - 0.3f - 0.12f * runs) / 0.55f, 0.0f, 1.0f);
    return {0.45f + 0.2f * runs, 0.02f, 0.02f, std::pow(edge, 1.3f)};
}

Rgba Vignette(float u, float v) {
    float edge = std::clamp((EdgeDistance(u, v) - 0.4f) / 0.6f, 0.0f, 1.0f);
    return {0, 0, 0, edge * edge};
}

Rgba White(float, float) { return {1, 1, 1, 1}; }

struct Recipe {
    std::string_view name;
    Rgba (*pixel)(float u, float v);
};
// The "white" row must stay: GenerateTexture falls back to it and uses the result without a null
// check.
constexpr std::array<Recipe, 4> kRecipes{{
    {"blood", Blood},
    {"damage", Blood},
    {"vignette", Vignette},
    {"white", White},
}};

const Recipe* FindRecipe(std::string_view name) {
    auto it = std::find_if(kRecipes.begin(), kRecipes.end(), [&](const Recipe& r) { return r.name == name; });
    return it == kRecipes.end() ? nullptr : &*it;
}

uint8_t Byte(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

bool KnownTexture(std::string_view name) { return FindRecipe(name) != nullptr; }

std::vector<std::string> TextureNames() {
    std::vector<std::string> names;
    for (const Recipe& recipe : kRecipes) names.emplace_back(recipe.name);
    return names;
}

TexturePixels GenerateTexture(std::string_view name) {
    const Recipe* recipe = FindRecipe(name);
    if (!recipe) recipe = FindRecipe("white");
    TexturePixels texture{kTextureSize, kTextureSize, {}};
    texture.rgba.reserve(static_cast<size_t>(kTextureSize) * kTextureSize * 4);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            // Sampled at pixel centres, from 0.5 / 256 to 255.5 / 256, which keeps the image
            // symmetric about its middle.
            Rgba p = recipe->pixel((static_cast<float>(x) + 0.5f) / kTextureSize,
                                   (static_cast<float>(y) + 0.5f) / kTextureSize);
            texture.rgba.insert(texture.rgba.end(), {Byte(p.r), Byte(p.g), Byte(p.b), Byte(p.a)});
        }
    }
    return texture;
}

}  // namespace holdout
