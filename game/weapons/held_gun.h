#pragma once

#include <optional>

namespace holdout {

class Object;
class World;

// A firearm's or the shotgun's ammunition, spread and zoom as the player's feedback reads
// them (the prompts, the crosshair, the kick); the two controllers keep them under the same
// names.
struct GunState {
    int clip = 0;          // _bullets
    int reserve = 0;       // bullets
    float spread = 0;      // largest sideways offset per unit forward
    bool* zoom = nullptr;  // the weapon's own zoom toggle, _zoom
};

// The gun on weapon, when it carries one (the bat does not).
std::optional<GunState> GunOn(Object& weapon);
// The held weapon: the active entry of the first active WeaponChange at its current place.
Object* HeldWeapon(const World& world);

// Tells a shot of a watched gun from the frame before: its clip went down. Reloads and
// pickups only ever raise it.
class ShotWatch {
public:
    // True when weapon is the one seen last time and its clip is lower now.
    bool Fired(const Object* weapon, const std::optional<GunState>& gun);

private:
    const Object* weapon_ = nullptr;
    int clip_ = 0;
};

}  // namespace holdout
