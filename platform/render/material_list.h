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

// The ground, building and prop materials show their own colours under a white tint;
// "paintedMetal", "cloth", "skin" and "canvas" are pale, so that a tint gives their colour.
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

}  // namespace holdout
