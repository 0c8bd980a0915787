#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"

namespace holdout {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Terrain, TaperedCapsule, RoundedBox, Wedge, Cone, Dome };

// The look of its object: one coloured primitive in the object's local space. Every shape but
// the terrain is centred on center and fills size; a terrain runs from the object's position to
// size (its heights come from the object's TerrainCollider). Capsules, cylinders, cones and
// domes stand along y. A tapered capsule narrows from its top to a bottom 0.6 as wide, with
// round ends (a limb); a rounded box has edges rounded by 0.15 of each side; a wedge is full
// height at its back (-z) and slopes down to its front edge (+z); a cone has its point at the
// top; a dome is a thin shell of half an ellipsoid, open at its base (a canopy, a hill).
class Renderer : public Component {
public:
    static constexpr const char* kTypeName = "Renderer";
    static void Describe(TypeBuilder<Renderer>& type);

    // "box", "sphere", "capsule", "cylinder", "terrain", "taperedCapsule", "roundedBox",
    // "wedge", "cone" or "dome"
    std::string shape = "box";
    Vec3 center;              // local, units
    Vec3 size = Vec3::One();  // local extents, units, each >= 0
    Color color;
    std::string material;  // "" draws the plain colour; else a generated material by name
    // Drawn after the rest of the scene, over it, with a depth range of its own, a near plane
    // close to the eye and a light that turns with the view: what the camera holds (a weapon)
    // never sinks into walls and is never seen against the light.
    bool drawOver = false;
    bool unlit = false;  // shows its colour as it is, without light or fog: flashes, sparks

    // The shape named by shape; an unknown name reads as a box.
    PrimitiveShape Primitive() const;
    // The world-space box around the primitive at its object's current pose.
    Bounds WorldBounds() const;
};

}  // namespace holdout
