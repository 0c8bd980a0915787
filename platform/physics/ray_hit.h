#pragma once

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace holdout {

class Collider;
class Rigidbody;

// Layer 2 is the one that casts skip unless their mask names it (dying enemies go there).
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kAllLayers = ~0;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

// What a ray or sphere cast struck first.
struct RayHit {
    Vec3 point;          // on the struck surface
    Vec3 normal;         // of the struck surface, unit length
    float distance = 0;  // from the origin to the point (rays) or to the sphere's centre at impact (sweeps)
    Ref<Collider> collider;
    ObjectRef object;          // the collider's object (its name, tag, layer)
    Ref<Rigidbody> rigidbody;  // the body on the collider's object, absent when there is none
};

}  // namespace holdout
