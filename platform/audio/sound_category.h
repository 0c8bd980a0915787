#pragma once

#include <optional>
#include <string_view>

namespace holdout {

// What a sound is, for the mix: each category has its own level under the listener volume, and
// only sounds of the world (enemies and the rest of the scene) come from where they are; the
// player's own sounds, the music and the menus stay centred.
enum class SoundCategory { Weapons, Enemies, Player, World, Music, Menus };

// "weapons", "enemies", "player", "world", "music", "menus"; nothing for any other name.
std::optional<SoundCategory> ParseSoundCategory(std::string_view name);

// 0-1, the category's share of the listener volume.
float CategoryLevel(SoundCategory category);

// Panned and fading with distance from the listener, rather than centred.
bool IsPositional(SoundCategory category);

}  // namespace holdout
