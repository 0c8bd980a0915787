#include "platform/render/views.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"
#include "platform/render/colour_values.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

// The depth range of what is drawn over the scene, in units from the eye.
constexpr float kHeldNearPlane = 0.01f;
constexpr float kHeldFarPlane = 20;
// How far the sun's box reaches along the light on either side of the ground it covers, so
// that tall casters and deep hollows stay inside it.
constexpr float kSunDepthUnits = 120;
constexpr float kSunSteps = 8;  // a power of two, so a step is whole texels of every map size

EyeView ViewFrom(const Camera& camera, float aspect, float nearPlane, float farPlane) {
    const Object& eye = camera.GetObject();
    glm::vec3 position = ToGlm(eye.Position());
    const Quat look = eye.Rotation() * camera.viewKick;
    glm::vec3 forward = ToGlm(look * Vec3::Forward()), up = ToGlm(look * Vec3::Up());
    glm::mat4 view = glm::lookAtLH(position, position + forward, up);
    float fieldOfView = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
    glm::mat4 rotation = glm::lookAtLH(glm::vec3(0), forward, up);
    return {position, projection * view, projection * rotation, farPlane};
}

}  // namespace

EyeView SceneView(const Camera& camera, float aspect) {
    float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    return ViewFrom(camera, aspect, nearPlane, std::max(camera.farClipPlane, nearPlane * 2));
}

EyeView HeldView(const Camera& camera, float aspect) { return ViewFrom(camera, aspect, kHeldNearPlane, kHeldFarPlane); }

SunView SunViewOver(glm::vec3 eye, glm::vec3 sunDirection, float coverUnits, int mapPixels) {
    glm::vec3 light = glm::length(sunDirection) > 0 ? glm::normalize(sunDirection) : glm::vec3(0, -1, 0);
    glm::vec3 up = std::abs(light.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 turn = glm::lookAtLH(glm::vec3(0), light, up);
    // Moved in steps of an eighth of its side, a whole number of texels: shadow edges hold
    // still, and the map of what holds still is redrawn only after a walk of a few units.
    glm::vec3 centre = glm::vec3(turn * glm::vec4(eye, 1));
    const float step = coverUnits / kSunSteps;
    centre.x = std::floor(centre.x / step) * step;
    centre.y = std::floor(centre.y / step) * step;
    float half = coverUnits / 2;
    glm::mat4 projection = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                           centre.z - kSunDepthUnits, centre.z + kSunDepthUnits);
    glm::mat4 viewProjection = projection * turn;
    glm::mat4 toTexture = glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    return {viewProjection, toTexture * viewProjection, coverUnits / static_cast<float>(std::max(mapPixels, 1)),
            std::max(mapPixels, 1)};
}

bool BoxInVolume(const glm::mat4& viewProjection, glm::vec3 low, glm::vec3 high) {
    // Outside when all eight corners lie beyond the same one of the six clip planes.
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        glm::vec4 p = viewProjection *
                      glm::vec4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

}  // namespace holdout
