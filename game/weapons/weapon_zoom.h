#pragma once

namespace holdout {

class World;

// The main camera's field of view: 40 degrees zoomed in, 55 out. Nothing without a camera.
void SetCameraZoom(World& world, bool zoomed);

// A press of the zoom button on a firearm or the shotgun: inverts the weapon's own toggle,
// then sets the camera and the holder's aiming position to the new state.
void ToggleZoom(World& world, bool& zoom);

}  // namespace holdout
