#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace holdout {

class Camera;

// What is drawn over the scene takes the nearest part of the depth buffer's range, the scene
// the rest, so that the held weapon hides the scene behind it without clearing depth.
inline constexpr double kHeldDepthEnd = 0.05;

// Where an eye stands and how the world projects onto its screen.
struct EyeView {
    glm::vec3 position{0};
    glm::mat4 viewProjection{1};
    glm::mat4 skyViewProjection{1};  // the same turned, not moved: for what is infinitely far
    float farPlane = 1;
};

// The camera's view of the scene on a screen of aspect width over height, turned by its kick.
EyeView SceneView(const Camera& camera, float aspect);
// The same eye with a depth range of its own, for what is drawn over the scene: it is never
// cut by the walls in front of it, nor by a near plane.
EyeView HeldView(const Camera& camera, float aspect);

// The sun's view for its shadow map: an orthographic box along the light over a square of
// ground around the eye, moved in steps of whole texels so that shadow edges hold still as the
// eye moves.
struct SunView {
    glm::mat4 viewProjection{1};
    glm::mat4 toShadowMap{1};  // world to the map's texture coordinates (0-1) and depth (0-1)
    float texelUnits = 1;      // the ground one texel covers
    int mapPixels = 1;         // the map's side
};
SunView SunViewOver(glm::vec3 eye, glm::vec3 sunDirection, float coverUnits, int mapPixels);

// Whether any part of the world box from low to high may lie in viewProjection's volume.
// Conservative: a box near a corner of the volume may count as inside.
bool BoxInVolume(const glm::mat4& viewProjection, glm::vec3 low, glm::vec3 high);

}  // namespace holdout
