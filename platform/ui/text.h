#pragma once

#include <string>

#include "platform/core/world.h"

namespace holdout {

enum class TextAlignment { Left, Center, Right };

// A text label; the renderer draws it in its object's layout rectangle.
class Text : public Component {
public:
    static constexpr const char* kTypeName = "Text";

    std::string text;
    int fontSize = 24;             // reference pixels, > 0
    Color color;                   // 0-1 per channel
    std::string alignment = "left";  // "left", "center" or "right"

    // An unknown alignment reads as Left (and was reported when the label woke).
    TextAlignment Alignment() const;

    void Awake() override;
    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace holdout
