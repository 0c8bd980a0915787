/*
 * Ends the held gun's aim when the zoom button is released, if the setting asks for it. The press
 * here just clears a leftover zoom flag, so the gun's own toggle must run later in the frame to
 * start the aim.
 */
#include "game/weapons/hold_to_aim.h"

#include "game/flow/aim_setting.h"
#include "game/flow/controls.h"
#include "game/weapons/held_gun.h"
#include "game/weapons/weapon_zoom.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

void HoldToAim::Update() {
    World& world = GetWorld();
    const AimSetting* setting = world.FindFirst<AimSetting>();
    if (!setting || !setting->holdToAim) return;
    Object* held = HeldWeapon(world);
    const std::optional<GunState> gun = held ? GunOn(*held) : std::nullopt;
    if (!gun) return;
    const Input& input = world.Get<Input>();
    // The camera already shows the unzoomed view: the switch reset it.
    if (input.GetButtonDown(controls::kZoomButton) && *gun->zoom) *gun->zoom = false;
    // The flag may already be off at release, and toggling it then would start an aim.
    if (input.GetButtonUp(controls::kZoomButton) && *gun->zoom) ToggleZoom(world, *gun->zoom);
}

}  // namespace holdout
