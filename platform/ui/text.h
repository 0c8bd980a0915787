#pragma once

#include <string>

#include "platform/core/world.h"

namespace holdout {

enum class TextAlignment { Left, Center, Right };
enum class TextStyle { Plain, Title };

// A text label; the renderer draws it in its object's layout rectangle.
class Text : public Component {
public:
    static constexpr const char* kTypeName = "Text";

    std::string text;
    int fontSize = 24;               // reference pixels, > 0
    Color color;                     // 0-1 per channel
    std::string alignment = "left";  // "left", "center" or "right"
    // "plain", or "title" for a heading: thick letters set evenly by their ink, outlined and
    // shaded from the colour at the top to a deeper one at the bottom.
    std::string style = "plain";

    // An unknown alignment reads as Left, an unknown style as Plain (each reported when the
    // label woke).
    TextAlignment Alignment() const;
    TextStyle Style() const;

    void Awake() override;
    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace holdout
