#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/bounds.h"

namespace holdout {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Terrain };

// The look of its object: one coloured primitive in the object's local space. Box, sphere,
// capsule and cylinder are centred on center and fill size; a terrain runs from the object's
// position to size (its heights come from the object's TerrainCollider).
class Renderer : public Component {
public:
    static constexpr const char* kTypeName = "Renderer";
    static void Describe(TypeBuilder<Renderer>& type);

    std::string shape = "box";  // "box", "sphere", "capsule", "cylinder" or "terrain"
    Vec3 center;                // local, units
    Vec3 size = Vec3::One();    // local extents, units, each >= 0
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
