/*
 * Moves the holder with two chained per-frame routines, MoveDown starting MoveUp as its last act.
 * Both are tracked through motion_, so one StopRoutine call reaches whichever is under way.
 */
#include "game/weapons/weapon_smouth_change.h"

#include "game/weapons/weapon_smouth1.h"
#include "platform/core/world.h"

namespace holdout {

namespace {

constexpr float kLoweredHeight = -0.5f;
// With an unturned holder, tSpeed 5 and 0.016 s frames, a step is 0.08: the drop ends at -0.56,
// the rise at -0.08, and the snap covers the rest.
constexpr float kSnapHeight = -0.1f;

}  // namespace

void WeaponSmouthChange::WSmouthChange() {
    // Two motions at once would cancel each other out and leave the holder lowered.
    StopRoutine(motion_);
    motion_ = StartRoutine(MoveDown());
}

void WeaponSmouthChange::SetSwayEnabled(bool enabled) {
    if (auto* sway = GetComponent<WeaponSmouth1>()) sway->SetEnabled(enabled);
}

Routine WeaponSmouthChange::MoveDown() {
    // A motion cut short leaves the sway off; the next run through MoveUp is what turns it on
    // again.
    SetSwayEnabled(false);
    Object& holder = GetObject();
    while (holder.localPosition.y > kLoweredHeight) {
        holder.SetLocalPosition(holder.localPosition +
                                holder.localRotation * Vec3::Up() * (-tSpeed * GetWorld().DeltaTime()));
        co_await NextFrame{};
    }
    // Replaces the handle of this ending routine, so a new switch stops the rise.
    motion_ = StartRoutine(MoveUp());
}

Routine WeaponSmouthChange::MoveUp() {
    Object& holder = GetObject();
    while (holder.localPosition.y < kSnapHeight) {
        holder.SetLocalPosition(holder.localPosition +
                                holder.localRotation * Vec3::Up() * (tSpeed * GetWorld().DeltaTime()));
        co_await NextFrame{};
    }
    holder.SetLocalPosition(Vec3::Zero());
    SetSwayEnabled(true);
    motion_ = {};
}

void WeaponSmouthChange::Describe(TypeBuilder<WeaponSmouthChange>& t) {
    t.Field("tSpeed", &WeaponSmouthChange::tSpeed)
        .AtLeast(0, "units/s")
        .Operation("WSmouthChange", &WeaponSmouthChange::WSmouthChange)
        .NamedRoutine("MoveDown", &WeaponSmouthChange::MoveDown)
        .NamedRoutine("MoveUp", &WeaponSmouthChange::MoveUp);
}

}  // namespace holdout
