#pragma once

#include <string_view>

namespace holdout::scene_names {

// Names of scenes, objects and tags that code looks up or loads. Content uses the same
// names; code spells them only through these.

// Scenes of the build list.
inline constexpr std::string_view kStartScene = "StartScene";  // title, build index 0
inline constexpr std::string_view kModeScene = "ModeScene";    // mode select
inline constexpr std::string_view kArena = "Arena";            // Survival
inline constexpr std::string_view kArenaDefense = "ArenaDefense";
inline constexpr std::string_view kArenaLevels = "ArenaLevels";  // the level sequence
inline constexpr std::string_view kResultsScene = "ResultsScene";

// Objects.
inline constexpr std::string_view kFPSPlayer = "FPSPlayer";
inline constexpr std::string_view kPlayerWeapons = "PlayerWeapons";
inline constexpr std::string_view kTerrain = "Terrain";
inline constexpr std::string_view kGate = "Gate";
inline constexpr std::string_view kTitleSound = "sound";  // the title's sound object
inline constexpr std::string_view kCarriedSound = "s1";   // the same object once kept across loads

// Weapons under "PlayerWeapons".
inline constexpr std::string_view kBita = "Bita";
inline constexpr std::string_view kPistolet = "Pistolet";
inline constexpr std::string_view kKalash = "Kalash";
inline constexpr std::string_view kMp5 = "Mp5";
inline constexpr std::string_view kShotgun = "Shotgun";

// Tags.
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kEnemyTag = "Enemy";

}  // namespace holdout::scene_names
