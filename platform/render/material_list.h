#pragma once

#include <array>
#include <string_view>

namespace holdout {

// A material a Renderer may name: a texture made at build time by tools/gen_textures.cpp,
// written as NAME.png into the data folder's textures/, tinted by the renderer's colour.
struct MaterialInfo {
    std::string_view name;
    float tileUnits;  // units one repeat of the texture covers, > 0
};

// Each texture averages to the same neutral middle level in every channel: the renderer's
// colour is a surface's colour, the material the pattern about it (lighter and darker, and a
// little warmer or cooler here and there).
inline constexpr std::array<MaterialInfo, 14> kMaterials{{
    {"grass", 5},
    {"dirt", 3},
    {"asphalt", 4},
    {"sand", 4},
    {"concrete", 3},
    {"brick", 1.6f},  // 4 bricks across, 8 courses up
    {"wood", 2},      // 4 planks across
    {"rust", 2},
    {"paintedMetal", 2},
    {"cloth", 0.8f},
    {"skin", 0.6f},
    {"gunMetal", 0.4f},
    {"gunWood", 0.4f},
    {"canvas", 1},
}};

// The sky's cloud cover, white with its density in alpha, made beside the materials.
inline constexpr std::string_view kCloudTexture = "clouds";

// Every texture is this many pixels square.
inline constexpr int kMaterialTexturePixels = 256;

// The byte each channel of a material texture averages to, in linear terms; the renderer reads
// it as the colour itself, so a texture of it alone draws the plain colour.
inline constexpr int kMaterialNeutralByte = 128;

}  // namespace holdout
