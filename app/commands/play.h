#pragma once

#include <optional>
#include <string>

#include "platform/view/graphics.h"

namespace holdout {

// Everything `holdout play` is told on its command line.
struct PlayOptions {
    std::string contentDir;
    std::optional<std::string> scene;    // else build index 0
    std::optional<std::string> dataDir;  // else the default data directory
    int width = 1280;                    // window pixels, >= 1
    int height = 720;                    // window pixels, >= 1
    bool fullscreen = false;
    std::optional<std::string> screenshotFile;  // saved as PNG, then the game quits
    double screenshotAfterSeconds = 0;          // real seconds of play before the screenshot
    std::optional<std::string> recordFile;      // --record: the input and each frame's step
    bool bot = false;                           // the bot plays beside the window's controls
    bool verbose = false;                       // every log line on stderr, not only problems
    bool noCache = false;                       // meshes built, start-up checks run
    // --bench: real seconds to play uncapped and without vsync, then print the frame times
    std::optional<double> benchSeconds;
    std::optional<GraphicsLevel> graphics;  // else the stored choice, else the renderer's suggestion
};

// `holdout play`: the game in a window, in real time, until the window closes or the game
// quits. Its log goes to the data folder (see SendLogToDataFolder). With benchSeconds it plays
// that long, then prints the frame times as one JSON object (see FrameBench). A refusal or
// failure is thrown as a CommandError.
void RunPlay(const PlayOptions& options);

}  // namespace holdout
