/*
 * Reads a label's alignment and style, which are kept as strings, into enum values. The parsers
 * return none for an unknown name: Awake uses that to warn, while Alignment and Style put the
 * default in its place. They parse on each call, so a string changed at run time counts at once.
 */
#include "platform/ui/text.h"

#include <optional>

#include "platform/core/printable.h"

namespace holdout {

namespace {

// Matches the exact lowercase names, so "Left" or an empty string gives none.
std::optional<TextAlignment> ParseAlignment(const std::string& name) {
    if (name == "left") return TextAlignment::Left;
    if (name == "center") return TextAlignment::Center;
    if (name == "right") return TextAlignment::Right;
    return std::nullopt;
}

std::optional<TextStyle> ParseStyle(const std::string& name) {
    if (name == "plain") return TextStyle::Plain;
    if (name == "title") return TextStyle::Title;
    return std::nullopt;
}

}  // namespace

TextStyle Text::Style() const { return ParseStyle(style).value_or(TextStyle::Plain); }

TextAlignment Text::Alignment() const { return ParseAlignment(alignment).value_or(TextAlignment::Left); }

void Text::Awake() {
    // Only warns and leaves the string as it is. A bad name set after waking falls back to the
    // default without a report.
    if (!ParseAlignment(alignment)) {
        GetWorld().GetLog().Warning("text label '" + Printable(GetObject().name) + "': alignment '" +
                                    Printable(alignment) +
                                    "' is not \"left\", \"center\" or \"right\"; using \"left\"");
    }
    if (!ParseStyle(style)) {
        GetWorld().GetLog().Warning("text label '" + Printable(GetObject().name) + "': style '" + Printable(style) +
                                    "' is not \"plain\" or \"title\"; using \"plain\"");
    }
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .AtLeast(1, "reference pixels")
        .Field("color", &Text::color, FieldRole::Configured, "0-1 per channel")
        .Field("alignment", &Text::alignment, FieldRole::Configured, "\"left\", \"center\" or \"right\"")
        .Field("style", &Text::style, FieldRole::Configured, "\"plain\" or \"title\"");
}

}  // namespace holdout
