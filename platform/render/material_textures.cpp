/*
 * Loads the material images into the layers of one texture array and answers by name which layer
 * to sample and how often it repeats. The constructor fills the layers in kMaterials order and
 * adds one look per material, so an index into that list serves for both. The last layer is a flat
 * neutral one for plain colours. Find falls back to it for an empty or unknown name, so a caller
 * gets a look that can be drawn in either case.
 */
#include "platform/render/material_textures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/material_list.h"

namespace holdout {

namespace {

constexpr size_t kMaxReportedNames = 64;  // unknown names named in the log; the rest quietly
constexpr float kSharperMipLevels = -0.6f;

}  // namespace

std::optional<TexturePixels> ReadTexture(const std::string& folder, std::string_view name) {
    const std::string path = folder + "/" + std::string(name) + ".png";
    int width = 0, height = 0, channels = 0;
    // The final 4 makes the loader expand any image to RGBA, whatever channels it has, which is
    // why the copy below counts 4 bytes a pixel.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return std::nullopt;
    TexturePixels texture{width, height,
                          std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    return texture;
}

MaterialTextures::MaterialTextures(Log& log, const std::string& folder) : log_(log) {
    constexpr int kPixels = kMaterialTexturePixels;
    const auto layers = static_cast<GLsizei>(kMaterials.size() + 1);
    // With 14 materials in layers 0 to 13, the plain layer is 14. Zero repeats keep the look-up at
    // a single point of it.
    plain_ = {static_cast<float>(kMaterials.size()), 0};
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kPixels, kPixels, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t> neutral(static_cast<size_t>(kPixels) * kPixels * 4, kMaterialNeutralByte);
    auto upload = [&](size_t layer, const uint8_t* rgba) {
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), kPixels, kPixels, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, rgba);
    };
    for (size_t i = 0; i < kMaterials.size(); ++i) {
        const MaterialInfo& material = kMaterials[i];
        std::optional<TexturePixels> pixels = ReadTexture(folder, material.name);
        // All layers of an array share one size, so an image of other dimensions is treated like
        // one that cannot be read.
        if (!pixels || pixels->width != kPixels || pixels->height != kPixels) {
            log_.Warning("renderer: cannot read the texture " + folder + "/" + std::string(material.name) + ".png; \"" +
                         std::string(material.name) + "\" draws as its plain colour");
            // The layer's storage starts out undefined, so it is filled even though the look
            // pushed next points at the plain layer. That push keeps looks_ in step with
            // kMaterials.
            upload(i, neutral.data());
            looks_.push_back(plain_);
            continue;
        }
        upload(i, pixels->rgba.data());
        // Brick, at 1.6 units a tile, repeats 0.625 times per unit.
        looks_.push_back({static_cast<float>(i), 1 / material.tileUnits});
    }
    upload(kMaterials.size(), neutral.data());
    // Has to follow the last upload, since the smaller levels are computed from the full-size one.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Ground seen at a slant blurs into one colour a level too soon without this.
    glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_LOD_BIAS, kSharperMipLevels);
    // Surface positions run below 0 and past 1, so the pattern has to wrap.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

MaterialTextures::~MaterialTextures() { glDeleteTextures(1, &texture_); }

MaterialLook MaterialTextures::Find(std::string_view name) {
    if (name.empty()) return plain_;
    for (size_t i = 0; i < kMaterials.size(); ++i) {
        if (kMaterials[i].name == name) return looks_[i];
    }
    bool reported = std::find(reported_.begin(), reported_.end(), name) != reported_.end();
    // Names past the limit still draw plain, and reported_ stops growing.
    if (!reported && reported_.size() < kMaxReportedNames) {
        reported_.emplace_back(name);
        log_.Warning("renderer: no material named \"" + std::string(name) + "\"; it draws as its plain colour");
    }
    return plain_;
}

}  // namespace holdout
