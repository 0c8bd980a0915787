#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace holdout {

class Gui;
class World;

// Drawing helpers for the HUD's immediate-mode parts (hit marks, pop-ups, prompts, bars).
// Sizes are in reference pixels of the 720-pixel-high canvas, scaled to the screen.

// The match is paused: the pause menu is up, and the HUD's own drawings give way to it.
bool HudPaused(const World& world);
// Screen pixels per reference pixel.
float HudScale(const Gui& gui);
// A stroke with a dark rim around it, so that it reads on the sky and on the ground.
void OutlinedLine(Gui& gui, float fromX, float fromY, float toX, float toY, Color color, float width);
// One line of text centred on (x, y) (or starting or ending there, by alignment), in screen
// pixels; pixels is the text's height in reference pixels.
void HudText(Gui& gui, std::string text, float x, float y, float pixels, Color color,
             TextAlignment alignment = TextAlignment::Center);
// The same colour with its alpha scaled by fade, 0-1.
Color Faded(Color color, float fade);

}  // namespace holdout
