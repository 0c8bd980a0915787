#pragma once

#include <string>

#include "platform/core/world.h"

namespace holdout {

// A filled rectangle in its object's layout rectangle: the texture tinted by the colour, or
// the plain colour when no texture is named. A panel is an object with an Image (or none)
// whose active flag shows and hides it with its children.
class Image : public Component {
public:
    static constexpr const char* kTypeName = "Image";

    Color color;             // 0-1 per channel
    std::string texture;     // a texture name; empty for a plain colour
    float cornerRadius = 0;  // reference pixels, >= 0: rounded corners, for panels

    static void Describe(TypeBuilder<Image>& t);
};

}  // namespace holdout
