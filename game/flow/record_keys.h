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

// int: 1 when aiming lasts while the zoom button is held, 0 (default) when a press toggles it.
inline constexpr std::string_view kHoldToAim = "HoldToAim";

// float: how opaque the on-screen controls are drawn, a share of their own alpha, default 1.
inline constexpr std::string_view kControlsOpacity = "ControlsOpacity";
inline constexpr float kControlsOpacityDefault = 1.0f;
inline constexpr double kControlsOpacityMin = 0.1;

// The on-screen controls a player can arrange, by their objects' names, and where each one's
// place is kept: its layout offsets in reference pixels and its size as a share of the size it
// was made with. Absent, a control stays as it was made.
struct ControlLayoutKeys {
    std::string_view control;
    std::string_view x;
    std::string_view y;
    std::string_view size;
};
inline constexpr std::array<ControlLayoutKeys, 6> kControlLayouts{{
    {"MoveStick", "MoveStickX", "MoveStickY", "MoveStickSize"},
    {"AttackButton", "AttackButtonX", "AttackButtonY", "AttackButtonSize"},
    {"ZoomButton", "ZoomButtonX", "ZoomButtonY", "ZoomButtonSize"},
    {"ReloadButton", "ReloadButtonX", "ReloadButtonY", "ReloadButtonSize"},
    {"LeftButton", "LeftButtonX", "LeftButtonY", "LeftButtonSize"},
    {"RightButton", "RightButtonX", "RightButtonY", "RightButtonSize"},
}};
inline constexpr double kLayoutOffsetLimit = 4000;  // reference pixels either way
inline constexpr double kLayoutSizeMin = 0.1;       // share of the size it was made with
inline constexpr double kLayoutSizeMax = 10;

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
// One of the three records of an arrangeable control (by its place in kControlLayouts).
enum class LayoutPart { X, Y, Size };
constexpr KeyValues LayoutKey(size_t control, LayoutPart part) {
    const ControlLayoutKeys& keys = kControlLayouts[control];
    if (part == LayoutPart::Size) return {keys.size, true, kLayoutSizeMin, kLayoutSizeMax};
    return {part == LayoutPart::X ? keys.x : keys.y, true, -kLayoutOffsetLimit, kLayoutOffsetLimit};
}
inline constexpr std::array<KeyValues, 41> kAllKeys{{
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
    {kHoldToAim, false, 0, 1},
    {kControlsOpacity, true, kControlsOpacityMin, 1},
    LayoutKey(0, LayoutPart::X),
    LayoutKey(0, LayoutPart::Y),
    LayoutKey(0, LayoutPart::Size),
    LayoutKey(1, LayoutPart::X),
    LayoutKey(1, LayoutPart::Y),
    LayoutKey(1, LayoutPart::Size),
    LayoutKey(2, LayoutPart::X),
    LayoutKey(2, LayoutPart::Y),
    LayoutKey(2, LayoutPart::Size),
    LayoutKey(3, LayoutPart::X),
    LayoutKey(3, LayoutPart::Y),
    LayoutKey(3, LayoutPart::Size),
    LayoutKey(4, LayoutPart::X),
    LayoutKey(4, LayoutPart::Y),
    LayoutKey(4, LayoutPart::Size),
    LayoutKey(5, LayoutPart::X),
    LayoutKey(5, LayoutPart::Y),
    LayoutKey(5, LayoutPart::Size),
    {kLevel, false, 0, kIntMax},
    {kAllHS, false, 0, kIntMax},
    {kS0, false, kIntMin, kIntMax},
    {kS1, false, kIntMin, kIntMax},
}};

}  // namespace holdout::record_keys
