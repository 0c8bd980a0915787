/*
 * Keeps the mix settings of the sound categories in one constant table and answers from it. A name
 * is found by walking the rows, while level and positional flag are read with the enum value as
 * the row index, so the rows must stay in the enum's order.
 */
#include "platform/audio/sound_category.h"

#include <array>

namespace holdout {

namespace {

struct CategoryMix {
    std::string_view name;
    SoundCategory category;
    float level;
    bool positional;
};

// The shots lead; the enemies' voices, the footsteps and the other body sounds sit below them.
constexpr std::array<CategoryMix, 6> kCategories = {{
    {"weapons", SoundCategory::Weapons, 1.0f, false},
    {"enemies", SoundCategory::Enemies, 0.8f, true},
    {"player", SoundCategory::Player, 0.5f, false},
    {"world", SoundCategory::World, 0.8f, true},
    {"music", SoundCategory::Music, 0.6f, false},
    {"menus", SoundCategory::Menus, 0.8f, false},
}};
// Player has the value 2, so its row must be the third. Swapping two rows stops the build instead
// of giving one category another's level.
static_assert(
    [] {
        for (size_t i = 0; i < kCategories.size(); ++i) {
            if (static_cast<size_t>(kCategories[i].category) != i) return false;
        }
        return true;
    }(),
    "the table is indexed by category");

const CategoryMix& MixOf(SoundCategory category) { return kCategories[static_cast<size_t>(category)]; }

}  // namespace

std::optional<SoundCategory> ParseSoundCategory(std::string_view name) {
    // The match is exact, so "Weapons" with a capital finds nothing.
    for (const CategoryMix& mix : kCategories) {
        if (mix.name == name) return mix.category;
    }
    return std::nullopt;
}

float CategoryLevel(SoundCategory category) { return MixOf(category).level; }

bool IsPositional(SoundCategory category) { return MixOf(category).positional; }

}  // namespace holdout
