#pragma once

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

inline constexpr std::string_view kLevel = "Level";  // int, next level of the sequence, default 0
inline constexpr std::string_view kAllHS = "AllHS";  // int, headshots over the sequence, default 0
// int, a score whose leaderboard report failed: Survival, Defense. Written only.
inline constexpr std::string_view kS0 = "S0";
inline constexpr std::string_view kS1 = "S1";

}  // namespace holdout::record_keys
