#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/core/math.h"

namespace holdout {

inline glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(Color c) { return {c.r, c.g, c.b}; }

// Colours are given as they show on screen; light adds up in linear terms. The square is close
// to sRGB's curve, and the shaders' square root takes it back for the screen at a fraction of
// the cost of the exact curve.
inline glm::vec3 Linear(Color c) {
    glm::vec3 shown = glm::max(ToGlm(c), glm::vec3(0));
    return shown * shown;
}

}  // namespace holdout
