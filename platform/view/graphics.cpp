/*
 * Converts graphics levels to and from their names and numbers; a level's number is its index in
 * kNames.
 */
#include "platform/view/graphics.h"

#include <array>

namespace holdout {

namespace {

// Must follow the order of GraphicsLevel; a level without an entry here would make
// GraphicsLevelName read past the end.
constexpr std::array<std::string_view, 3> kNames{"low", "medium", "high"};

}  // namespace

std::string_view GraphicsLevelName(GraphicsLevel level) { return kNames[static_cast<size_t>(level)]; }

std::optional<GraphicsLevel> GraphicsLevelNamed(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<GraphicsLevel>(i);
    }
    return std::nullopt;
}

std::optional<GraphicsLevel> GraphicsLevelNumbered(int number) {
    if (number < 0 || number >= static_cast<int>(kNames.size())) return std::nullopt;
    return static_cast<GraphicsLevel>(number);
}

}  // namespace holdout
