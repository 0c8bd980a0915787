/*
 * Describes a primitive's look to content, reads its shape name and computes the world box that
 * the visibility test uses. Primitive compares the string on each call, so a shape changed at run
 * time counts at once. WorldBounds asks it for the shape because a terrain is placed differently
 * from the others.
 */
#include "platform/view/renderer.h"

namespace holdout {

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Field("shape", &Renderer::shape, FieldRole::Configured,
               "box, sphere, capsule, cylinder, terrain, taperedCapsule, roundedBox, wedge, cone or dome")
        .Field("center", &Renderer::center, FieldRole::Configured, "local")
        .Unit("units")
        .Field("size", &Renderer::size, FieldRole::Configured, "local, each >= 0")
        .Unit("units")
        .Field("color", &Renderer::color)
        .Field("material", &Renderer::material, FieldRole::Configured,
               "a generated material by name, tinted by the colour; empty for the plain colour")
        .Field("drawOver", &Renderer::drawOver, FieldRole::Configured, "drawn over the scene, e.g. a held weapon")
        .Field("unlit", &Renderer::unlit, FieldRole::Configured, "its colour as it is, without light or fog");
}

PrimitiveShape Renderer::Primitive() const {
    if (shape == "sphere") return PrimitiveShape::Sphere;
    if (shape == "capsule") return PrimitiveShape::Capsule;
    if (shape == "cylinder") return PrimitiveShape::Cylinder;
    if (shape == "terrain") return PrimitiveShape::Terrain;
    if (shape == "taperedCapsule") return PrimitiveShape::TaperedCapsule;
    if (shape == "roundedBox") return PrimitiveShape::RoundedBox;
    if (shape == "wedge") return PrimitiveShape::Wedge;
    if (shape == "cone") return PrimitiveShape::Cone;
    if (shape == "dome") return PrimitiveShape::Dome;
    // Reached by "box" itself as well as by unknown names, without a warning.
    return PrimitiveShape::Box;
}

Bounds Renderer::WorldBounds() const {
    const Object& object = GetObject();
    Vec3 low = center - size * 0.5f, high = center + size * 0.5f;
    // A terrain ignores center: its local box runs from zero to size.
    if (Primitive() == PrimitiveShape::Terrain) {
        low = {};
        high = size;
    }
    Bounds b = Bounds::Around(object.TransformPoint(low), {});
    for (int i = 1; i < 8; ++i) {
        // The bits of i pick the side on each axis: i = 5 gives high.x, low.y, high.z. All eight
        // corners are taken, since once the object is rotated any of them may be the outermost.
        b.Encapsulate(object.TransformPoint({i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z}));
    }
    return b;
}

}  // namespace holdout
