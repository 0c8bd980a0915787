#pragma once

#include <string_view>

#include "platform/view/graphics.h"

namespace holdout {

// What a graphics level draws.
struct LevelSettings {
    int shadowMapPixels = 0;   // square; 0 draws no sun shadows
    bool softShadows = false;  // shadow edges from four filtered taps of the map, not one
    // Light and fog worked out for every pixel; without, at each vertex and blended between,
    // which a software rasteriser draws in two thirds of the time.
    bool pixelLighting = true;
    float renderScale = 1;  // of the window's pixels the 3D view is drawn at, 0-1; scaled up after
    // Scaled up by blending neighbouring pixels; without, each pixel is repeated, which stays
    // sharp at a whole-number scale and costs a software rasteriser a third less.
    bool smoothScaling = true;
    bool smoothEdges = false;  // a post-process filter over the edges (FXAA)
    bool skyDetail = true;     // clouds and the sun's disc, not only the sky's gradient
};

LevelSettings SettingsOf(GraphicsLevel level);

// The level a driver holds 60 frames a second at, from its renderer's name and the threads it
// rasterises on: a software rasteriser (Mesa's llvmpipe or softpipe) draws low on fewer than 4
// threads, medium otherwise; a GPU draws high.
GraphicsLevel SuggestedLevel(std::string_view driverRenderer, unsigned rasteriserThreads);

// The threads llvmpipe rasterises on: LP_NUM_THREADS when set, else the machine's.
unsigned SoftwareRasteriserThreads();

}  // namespace holdout
