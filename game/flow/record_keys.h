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
inline constexpr double kAnyCount = 2147483647;  // counters and scores: 0 up to the int's limit
inline constexpr std::array<KeyValues, 20> kAllKeys{{
    {kMode, false, 0, 1},
    {kSurvival.scores, false, 0, kAnyCount},
    {kSurvival.hs, false, 0, kAnyCount},
    {kSurvival.k, false, 0, kAnyCount},
    {kSurvival.bestScores, false, 0, kAnyCount},
    {kSurvival.bestHs, false, 0, kAnyCount},
    {kSurvival.bestK, false, 0, kAnyCount},
    {kDefense.scores, false, 0, kAnyCount},
    {kDefense.hs, false, 0, kAnyCount},
    {kDefense.k, false, 0, kAnyCount},
    {kDefense.bestScores, false, 0, kAnyCount},
    {kDefense.bestHs, false, 0, kAnyCount},
    {kDefense.bestK, false, 0, kAnyCount},
    {kAudioVolume, true, 0, 1},
    {kRotateSpeed, true, 0, 100},  // degrees per look unit; the settings' slider gives 1-30
    {kInvertLook, false, 0, 1},
    {kLevel, false, 0, kAnyCount},
    {kAllHS, false, 0, kAnyCount},
    {kS0, false, 0, kAnyCount},
    {kS1, false, 0, kAnyCount},
}};

}  // namespace holdout::record_keys
