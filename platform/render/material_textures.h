#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/textures.h"

namespace holdout {

class Log;

// How a renderer's material is sampled.
struct MaterialLook {
    float layer = 0;           // in the texture array
    float repeatsPerUnit = 0;  // texture repeats per unit of the surface
};

// The generated material textures (see material_list.h), one layer each of a texture array
// with mipmaps, and after them a layer of the neutral level alone that plain colours sample.
// Needs a current context for its whole life.
class MaterialTextures {
public:
    // Reads NAME.png for every material from folder; one that cannot be read is reported to
    // log and draws as its plain colour.
    MaterialTextures(Log& log, const std::string& folder);
    ~MaterialTextures();
    MaterialTextures(const MaterialTextures&) = delete;
    MaterialTextures& operator=(const MaterialTextures&) = delete;

    // "" draws the plain colour; so does a name that is no material, reported once.
    MaterialLook Find(std::string_view name);
    MaterialLook Plain() const { return plain_; }
    unsigned int Texture() const { return texture_; }

private:
    Log& log_;
    unsigned int texture_ = 0;
    std::vector<MaterialLook> looks_;  // in material_list.h's order
    MaterialLook plain_;
    std::vector<std::string> reported_;
};

// A generated texture of folder as RGBA pixels, or none when it cannot be read.
std::optional<TexturePixels> ReadTexture(const std::string& folder, std::string_view name);

}  // namespace holdout
