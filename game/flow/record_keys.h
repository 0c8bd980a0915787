#pragma once

#include <array>
#include <string_view>

namespace holdout::record_keys {

// Every key of the persisted records, with the default each is read with. Components read
// and write records only through these names.

inline constexpr std::string_view kMode = "Mode";  // int: 0 Survival, any other value Defense
inline constexpr int kModeSurvival = 0;
inline constexpr int kModeDefense = 1;

// Current and best counters of one mode; every one reads as 0 when absent.
struct ModeKeys {
    std::string_view scores;
    std::string_view hs;
    std::string_view k;
    std::string_view bestScores;
    std::string_view bestHs;
    std::string_view bestK;
};
inline constexpr ModeKeys kSurvival{"Scores", "HS", "K", "BestScores", "BestHS", "BestK"};
inline constexpr ModeKeys kDefense{"ScoresD", "HSD", "KD", "BestScoresD", "BestHSD", "BestKD"};
// The key set of a stored "Mode" value.
constexpr const ModeKeys& KeysOfMode(int mode) { return mode == kModeSurvival ? kSurvival : kDefense; }

inline constexpr std::string_view kAudioVolume = "AudioVolume";  // float, listener volume 0-1
inline constexpr float kAudioVolumeDefault = 1.0f;
inline constexpr std::string_view kRotateSpeed = "RotateSpeed";  // float, look speed
inline constexpr float kRotateSpeedDefault = 12.0f;

// int: 1 when the player looks up by pulling down (mouse, stick or drag), 0 (default) otherwise.
inline constexpr std::string_view kInvertLook = "InvertLook";

// int, the graphics level the player chose: 0 low, 1 medium, 2 high; absent until chosen.
inline constexpr std::string_view kGraphicsLevel = "GraphicsLevel";

inline constexpr std::string_view kLevel = "Level";  // int, next level of the sequence, default 0
inline constexpr std::string_view kAllHS = "AllHS";  // int, headshots over the sequence, default 0
// int, a score whose leaderboard report failed: Survival, Defense. Written only.
inline constexpr std::string_view kS0 = "S0";
inline constexpr std::string_view kS1 = "S1";

// Every key with the values the game writes to it, for tools that store records by hand
// (holdout records --set): a value outside them is a mistake the game would not make.
struct KeyValues {
    std::string_view key;
    bool isFloat;
    double min, max;
};
inline constexpr double kIntMin = -2147483648.0;  // scores: an enemy's configured score may be negative
inline constexpr double kIntMax = 2147483647.0;
inline constexpr std::array<KeyValues, 21> kAllKeys{{
    {kMode, false, 0, 1},
    {kSurvival.scores, false, kIntMin, kIntMax},
    {kSurvival.hs, false, 0, kIntMax},
    {kSurvival.k, false, 0, kIntMax},
    {kSurvival.bestScores, false, kIntMin, kIntMax},
    {kSurvival.bestHs, false, 0, kIntMax},
    {kSurvival.bestK, false, 0, kIntMax},
    {kDefense.scores, false, kIntMin, kIntMax},
    {kDefense.hs, false, 0, kIntMax},
    {kDefense.k, false, 0, kIntMax},
    {kDefense.bestScores, false, kIntMin, kIntMax},
    {kDefense.bestHs, false, 0, kIntMax},
    {kDefense.bestK, false, 0, kIntMax},
    {kAudioVolume, true, 0, 1},
    {kRotateSpeed, true, 0, 100},  // degrees per look unit; the settings' slider gives 1-30
    {kInvertLook, false, 0, 1},
    {kGraphicsLevel, false, 0, 2},
    {kLevel, false, 0, kIntMax},
    {kAllHS, false, 0, kIntMax},
    {kS0, false, kIntMin, kIntMax},
    {kS1, false, kIntMin, kIntMax},
}};

}  // namespace holdout::record_keys
