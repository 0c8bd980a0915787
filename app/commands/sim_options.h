#pragma once

#include <optional>
#include <string>
#include <vector>

namespace holdout {

enum class InputMode { Idle, Bot, Script, Replay };

// Everything `holdout sim` is told on its command line.
struct SimOptions {
    std::string contentDir;
    std::optional<std::string> scene;  // else build index 0
    unsigned long long seed = 1;
    double fps = 60;
    double seconds = 10;
    std::optional<std::string> untilScene;
    InputMode input = InputMode::Idle;
    std::string scriptFile;
    std::optional<std::string> dataDir;  // else the default data directory
    std::optional<std::string> logFile;
    std::vector<std::string> inspect;
    std::vector<std::string> objectTags;  // "*" for every tag
    bool signedOut = false;
    std::string ads = "ok";
    std::optional<std::string> recordFile;  // --record
    std::string replayFile;                 // InputMode::Replay
    bool partial = false;                   // --partial: replay a recording whose run did not finish
    bool noCache = false;                   // --no-cache: meshes built, start-up checks run
    // The bare command's headless match: a few lines for a person before the JSON, and the log
    // in the data folder (as the windowed game's) instead of on the terminal.
    bool matchReport = false;
    bool logInDataFolder = false;
};

}  // namespace holdout
