/*
 * Keeps the camera's field of view and the holder's aiming in step with a flag owned by the
 * weapon.
 */
#include "game/weapons/weapon_zoom.h"

#include "game/weapons/weapon_smouth1.h"
#include "platform/core/world.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

constexpr float kZoomedFieldOfView = 40;  // degrees
constexpr float kNormalFieldOfView = 55;  // degrees

}  // namespace

void SetCameraZoom(World& world, bool zoomed) {
    if (Camera* camera = MainCamera(world)) camera->fieldOfView = zoomed ? kZoomedFieldOfView : kNormalFieldOfView;
}

void ToggleZoom(World& world, bool& zoom) {
    const bool wasOn = zoom;
    // Flips even without a camera or sway; both are set from this flag, not toggled, so they
    // cannot end up opposed.
    zoom = !zoom;
    SetCameraZoom(world, !wasOn);
    if (WeaponSmouth1* sway = HolderSway(world)) sway->EnableZoom(!wasOn);
}

}  // namespace holdout
