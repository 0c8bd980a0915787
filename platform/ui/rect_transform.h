#pragma once

#include "platform/core/world.h"
#include "platform/ui/screen_rect.h"

namespace holdout {

// Where a UI element sits: a point of its parent's rectangle (or of the canvas when no
// ancestor has one), and the element's own rectangle placed there by its pivot. Sizes and
// offsets are in reference pixels of a 1280x720 canvas; fractions have their origin at the
// top-left corner, y downwards.
class RectTransform : public Component {
public:
    static constexpr const char* kTypeName = "RectTransform";
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    float anchorX = 0.5f;  // 0-1 of the parent's width
    float anchorY = 0.5f;  // 0-1 of the parent's height
    float pivotX = 0.5f;   // 0-1 of the own width: the point that sits on the anchor
    float pivotY = 0.5f;   // 0-1 of the own height
    float width = 160;     // reference pixels, >= 0
    float height = 40;     // reference pixels, >= 0
    float offsetX = 0;     // reference pixels from the anchor to the pivot, right positive
    float offsetY = 0;     // reference pixels, down positive

    static void Describe(TypeBuilder<RectTransform>& t);
};

// The screen rectangle of object's UI element. The canvas keeps the reference height and
// widens or narrows with the screen's aspect, so elements keep their shape. An object
// without a RectTransform covers its parent's rectangle.
ScreenRect LayoutRect(const Object& object, float screenWidth, float screenHeight);

}  // namespace holdout
