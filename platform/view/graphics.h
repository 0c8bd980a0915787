#pragma once

#include <optional>
#include <string_view>

#include "platform/core/system.h"

namespace holdout {

// How finely the 3D view is drawn: shadows, render scale and edge smoothing trade against the
// frame rate. Stored as its number, 0-2.
enum class GraphicsLevel { Low = 0, Medium = 1, High = 2 };

// "low", "medium", "high".
std::string_view GraphicsLevelName(GraphicsLevel level);
std::optional<GraphicsLevel> GraphicsLevelNamed(std::string_view name);
// Levels outside 0-2 read as none.
std::optional<GraphicsLevel> GraphicsLevelNumbered(int number);

// The graphics level the renderer draws at, set by the player's choice. A world without a
// renderer keeps it too, so the settings work the same headless.
class Graphics : public System {
public:
    GraphicsLevel level = GraphicsLevel::Medium;
    // The level this machine's renderer holds 60 frames a second at, for a player who has not
    // chosen; the renderer sets it when it starts.
    GraphicsLevel suggested = GraphicsLevel::Medium;
};

}  // namespace holdout
