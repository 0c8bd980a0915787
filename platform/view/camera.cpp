#include "platform/view/camera.h"

#include "platform/core/world.h"

namespace holdout {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView, FieldRole::Configured, "degrees, vertical, 1-179")
        .Field("nearClipPlane", &Camera::nearClipPlane, FieldRole::Configured, "units, > 0")
        .Field("farClipPlane", &Camera::farClipPlane, FieldRole::Configured, "units, > nearClipPlane")
        .Field("aspect", &Camera::aspect, FieldRole::Configured, "width / height")
        .Working("viewKick", &Camera::viewKick, "turns the drawn view only");
}

Camera* MainCamera(const World& world) {
    std::vector<Camera*> cameras = world.FindAll<Camera>();
    for (Camera* camera : cameras) {
        if (camera->GetObject().tag == "MainCamera") return camera;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace holdout
