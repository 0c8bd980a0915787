/*
 * Converts reference-pixel sizes to screen pixels for lines and text drawn directly through Gui.
 * Positions arrive already in screen pixels; only widths and heights are scaled here.
 */
#include "game/flow/hud_draw.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"

namespace holdout {

namespace {

constexpr float kRimPixels = 1.5f;  // reference pixels of dark rim on each side of a stroke
constexpr float kRimAlpha = 0.8f;   // of the stroke's own alpha

}  // namespace

bool HudPaused(const World& world) { return world.TimeScale() == 0; }

// A screen 1080 pixels high gives 1080 / 720 = 1.5.
float HudScale(const Gui& gui) { return gui.ScreenHeight() / RectTransform::kReferenceHeight; }

void OutlinedLine(Gui& gui, float fromX, float fromY, float toX, float toY, Color color, float width) {
    const float scale = HudScale(gui);
    // The rim goes first so the coloured stroke covers its middle. A width of 2 gives a rim line
    // of 2 + 2 * 1.5 = 5.
    gui.DrawLine({fromX, fromY, toX, toY, {0, 0, 0, color.a * kRimAlpha}, (width + 2 * kRimPixels) * scale});
    gui.DrawLine({fromX, fromY, toX, toY, color, width * scale});
}

void HudText(Gui& gui, std::string text, float x, float y, float pixels, Color color, TextAlignment alignment) {
    const float height = pixels * HudScale(gui);
    const float width = gui.ScreenWidth();  // room enough for any line; alignment places it
    // Centred at x = 960 on a 1920-wide screen, the box starts at 960 - 1920 / 2 = 0.
    const float left = alignment == TextAlignment::Left     ? x
                       : alignment == TextAlignment::Center ? x - width / 2
                                                            : x - width;
    gui.DrawLabel({{left, y - height / 2, width, height}, std::move(text), height, color, alignment});
}

Color Faded(Color color, float fade) { return {color.r, color.g, color.b, color.a * std::clamp(fade, 0.0f, 1.0f)}; }

}  // namespace holdout
