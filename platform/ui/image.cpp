/*
 * Describes an image's fields by name, with the unit and lower bound of its corner radius, for
 * content to set.
 */
#include "platform/ui/image.h"

namespace holdout {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("color", &Image::color, FieldRole::Configured, "0-1 per channel")
        .Field("texture", &Image::texture, FieldRole::Configured, "texture name; empty for a plain colour")
        .Texture()
        .Field("cornerRadius", &Image::cornerRadius)
        .AtLeast(0, "pixels");
}

}  // namespace holdout
