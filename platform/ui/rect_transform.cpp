/*
 * Turns a chain of anchored elements into one screen rectangle. LayoutRect converts the screen
 * into a canvas 720 reference pixels high, ReferenceRect resolves the object's ancestors within it
 * from the root down, and the result is scaled back to screen pixels.
 */
#include "platform/ui/rect_transform.h"

namespace holdout {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.Field("anchorX", &RectTransform::anchorX)
        .Range(0, 1, "parent widths")
        .Field("anchorY", &RectTransform::anchorY, FieldRole::Configured, "from the top")
        .Range(0, 1, "parent heights")
        .Field("pivotX", &RectTransform::pivotX)
        .Range(0, 1, "own widths")
        .Field("pivotY", &RectTransform::pivotY, FieldRole::Configured, "from the top")
        .Range(0, 1, "own heights")
        .Field("width", &RectTransform::width)
        .AtLeast(0, "reference pixels")
        .Field("height", &RectTransform::height)
        .AtLeast(0, "reference pixels")
        .Field("offsetX", &RectTransform::offsetX, FieldRole::Configured, "right positive")
        .Unit("reference pixels")
        .Field("offsetY", &RectTransform::offsetY, FieldRole::Configured, "down positive")
        .Unit("reference pixels");
}

namespace {

// In reference pixels of a canvas whose width follows the screen's aspect.
ScreenRect ReferenceRect(const Object& object, ScreenRect canvas) {
    // Resolves the parent first, since anchors are fractions of its rectangle; a root object is
    // measured against the canvas.
    ScreenRect parent = object.Parent() ? ReferenceRect(*object.Parent(), canvas) : canvas;
    const RectTransform* t = object.GetComponent<RectTransform>();
    if (!t) return parent;
    float w = t->width > 0 ? t->width : 0;
    float h = t->height > 0 ? t->height : 0;
    float anchorX = parent.x + t->anchorX * parent.width;
    float anchorY = parent.y + t->anchorY * parent.height;
    // In a parent at x 0 and 1280 wide, anchorX 0.5, pivotX 0.5, width 160 and no offset give x =
    // 640 - 80 = 560.
    return {anchorX + t->offsetX - t->pivotX * w, anchorY + t->offsetY - t->pivotY * h, w, h};
}

}  // namespace

ScreenRect LayoutRect(const Object& object, float screenWidth, float screenHeight) {
    // Keeps the scale above zero, as it divides the width below.
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    float scale = screenHeight / RectTransform::kReferenceHeight;
    // A 1440x1080 screen has scale 1.5 and so a canvas 960 wide.
    ScreenRect r = ReferenceRect(object, {0, 0, screenWidth / scale, RectTransform::kReferenceHeight});
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace holdout
