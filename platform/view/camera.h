#pragma once

#include "platform/core/component.h"

namespace holdout {

class World;

// A view from its object's position along its forward (+z) axis, up along its up axis.
class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    static void Describe(TypeBuilder<Camera>& type);

    float fieldOfView = 60;       // vertical, degrees, 1-179
    float nearClipPlane = 0.3f;   // units, > 0
    float farClipPlane = 1000;    // units, > nearClipPlane
    float aspect = 16.0f / 9.0f;  // width over height; the window sets it
    // A turn of the drawn view alone (a weapon's kick): casts, visibility and everything else
    // the game asks of the camera go by its object's own rotation.
    Quat viewKick;
};

// The first active camera on an object tagged "MainCamera", else the first active camera;
// null when there is none.
Camera* MainCamera(const World& world);

}  // namespace holdout
