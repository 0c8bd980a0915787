/*
 * Describes the camera's fields to content and picks the camera that counts as the main one.
 */
#include "platform/view/camera.h"

#include "platform/core/world.h"

namespace holdout {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView, FieldRole::Configured, "vertical")
        .Range(1, 179, "degrees")
        .Field("nearClipPlane", &Camera::nearClipPlane, FieldRole::Configured, "not 0")
        .AtLeast(0, "units")
        .Field("farClipPlane", &Camera::farClipPlane, FieldRole::Configured, "beyond nearClipPlane")
        .AtLeast(0, "units")
        .Field("aspect", &Camera::aspect)
        .AtLeast(0, "width/height")
        .Working("viewKick", &Camera::viewKick, "turns the drawn view only");
}

Camera* MainCamera(const World& world) {
    std::vector<Camera*> cameras = world.FindAll<Camera>();
    // Goes through the whole list before falling back, so a tagged camera wins wherever it stands.
    // Among several tagged ones the order given by FindAll decides.
    for (Camera* camera : cameras) {
        if (camera->GetObject().tag == "MainCamera") return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace holdout
