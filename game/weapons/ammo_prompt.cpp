/*
 * Works out and draws the prompt for an empty gun. Lines decides the text from the held weapon's
 * state and, when no rounds are left at all, asks NextWeaponHint to search the carried list. OnGUI
 * calls Lines anew on each draw, so no prompt state is kept between frames.
 */
#include "game/weapons/ammo_prompt.h"

#include <array>
#include <cmath>
#include <string_view>

#include "game/flow/controls.h"
#include "game/flow/hud_draw.h"
#include "game/flow/scene_names.h"
#include "game/weapons/held_gun.h"
#include "game/weapons/weapon_change.h"
#include "platform/core/world.h"
#include "platform/ui/gui.h"

namespace holdout {

namespace {

constexpr float kHeightShare = 0.6f;  // of the screen's height, from the top
constexpr float kLargePixels = 40;    // reference pixels high
constexpr float kSmallPixels = 26;
constexpr float kPulseHertz = 1.6f;
constexpr Color kReloadColor{1, 0.85f, 0.3f, 1};
constexpr Color kEmptyColor{1, 0.3f, 0.22f, 1};
constexpr Color kHintColor{1, 1, 1, 0.95f};

struct ShownName {
    std::string_view object;
    std::string_view shown;
};
constexpr std::array<ShownName, 5> kShownNames{{{scene_names::kBita, "BAT"},
                                                {scene_names::kPistolet, "PISTOL"},
                                                {scene_names::kKalash, "RIFLE"},
                                                {scene_names::kMp5, "SMG"},
                                                {scene_names::kShotgun, "SHOTGUN"}}};

// The label for the hint; a weapon outside the table is shown under its object's own name.
std::string ShownName(const Object& weapon) {
    for (const auto& n : kShownNames) {
        if (weapon.name == n.object) return std::string(n.shown);
    }
    return weapon.name;
}

// A gun with a cartridge anywhere, or a weapon that needs none.
bool CanFight(Object& weapon) {
    const std::optional<GunState> gun = GunOn(weapon);
    return !gun || gun->clip + gun->reserve > 0;
}

// "2 OR > : BAT": the number key of the next weapon that can fight after the held one, the
// switch button that reaches it soonest, and its name. Empty when there is none.
std::string NextWeaponHint(const WeaponChange& change) {
    const int count = static_cast<int>(change.weaponList.size());
    // Starting at 1 and stopping before count leaves the held weapon out. With four carried and
    // place 3 held, the order is 0, 1, 2. An empty list never enters the loop, so the remainder
    // below cannot divide by zero.
    for (int step = 1; step < count; ++step) {
        const int place = (change.currentWeapon + step) % count;
        Object* weapon = change.weaponList[static_cast<size_t>(place)].Get();
        if (!weapon || !CanFight(*weapon)) continue;
        // Going right takes step presses, going left count - step. With four weapons, step 3 is
        // one press to the left and gives "<"; step 2 is a tie and goes right.
        const bool rightIsShorter = step <= count - step;
        std::string hint;
        // Key numbers start at 1 while places start at 0. A place beyond the slot buttons has no
        // key, so its hint names the switch button alone.
        if (place < static_cast<int>(controls::kWeaponSlotButtons.size())) hint = std::to_string(place + 1) + " OR ";
        return hint + (rightIsShorter ? ">" : "<") + " : " + ShownName(*weapon);
    }
    return {};
}

}  // namespace

std::vector<std::string> AmmoPrompt::Lines() const {
    Object* held = HeldWeapon(GetWorld());
    const std::optional<GunState> gun = held ? GunOn(*held) : std::nullopt;
    // An empty state means that nothing is held or the weapon uses no cartridges; neither calls
    // for a prompt.
    if (!gun || gun->clip > 0) return {};
    if (gun->reserve > 0) return {kReload};
    std::vector<std::string> lines{kNoAmmo};
    if (const WeaponChange* change = GetWorld().FindFirst<WeaponChange>()) {
        if (std::string hint = NextWeaponHint(*change); !hint.empty()) lines.push_back(std::move(hint));
    }
    return lines;
}

void AmmoPrompt::OnGUI() {
    const std::vector<std::string> lines = Lines();
    World& world = GetWorld();
    if (lines.empty() || HudPaused(world)) return;
    Gui& gui = world.Get<Gui>();
    const float scale = HudScale(gui);
    // Swings between 0.7 and 1.0, about once every 0.63 s. Unscaled time keeps the pulse's pace
    // when game time is slowed.
    const float pulse = 0.85f + 0.15f * std::cos(static_cast<float>(world.UnscaledTime()) * kPulseHertz * 6.2831853f);
    const float x = gui.ScreenWidth() / 2, y = gui.ScreenHeight() * kHeightShare;
    HudText(gui, lines[0], x, y, kLargePixels,
            Faded(lines[0] == AmmoPrompt::kReload ? kReloadColor : kEmptyColor, pulse));
    // The hint sits one large line and 4 reference pixels lower, 44 in all; scale turns that
    // distance into screen pixels. It does not pulse.
    if (lines.size() > 1) HudText(gui, lines[1], x, y + (kLargePixels + 4) * scale, kSmallPixels, kHintColor);
}

}  // namespace holdout
