#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/physics/character_controller.h"
#include "platform/view/camera.h"

namespace holdout {

// Walks the player and turns the view. Every frame it samples the four look-and-walk axes and
// gathers the turn that the look rates make over the frame's time; every physics step it turns
// the body about the vertical by what was gathered, pitches the main camera within ±45°, and
// moves the character mover at exactly moveSpeed for any non-zero input, falling
// under its own gravity while not grounded. A footstep plays every half second of walking.
// Dying does not stop it.
class FPSController1 : public Component {
public:
    static constexpr const char* kTypeName = "FPSController1";
    static constexpr float kPitchLimit = 45;          // degrees either way
    static constexpr float kFootstepInterval = 0.5f;  // seconds of walking between footsteps
    static constexpr float kWalkSpeed = 5;            // units per second; only this speed can boost
    static constexpr float kRunSpeed = 8;             // units per second during the boost
    static constexpr float kRunSeconds = 7;           // game seconds
    static constexpr float kGravityShare = 0.2f;      // of the world's gravity, added per second
    static constexpr float kStrafeWeight = 0.5f;      // sideways input against forward input

    float moveSpeed = kWalkSpeed;  // units per second, >= 0
    // Degrees per second per unit of look axis; replaced before the first frame by the stored
    // "RotateSpeed", so not configurable.
    float rotateSpeed = 15;
    std::string footstepSound;  // clip name, put into the object's audio source

    Ref<CharacterController> FPSC;  // the mover on this object
    float h = 0;                    // "Horizontal" of the last frame, strafe, right positive
    float v = 0;                    // "Vertical" of the last frame, walk, forward positive
    float mouseX = 0;               // "Mouse X" of the last frame, turn, right positive
    float mouseY = 0;               // "Mouse Y" of the last frame, look, up positive
    float cameraRotateX = 0;        // degrees, -45-45: the camera's pitch, positive looks down
    Vec3 move;                      // the movement direction of the current physics step
    Vec3 gravity;                   // the fall accumulated while not grounded, zero on the ground
    float t = 0;                    // seconds of walking since the last footstep

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Starts the run boost unless one is under way or the configured speed is not the walk.
    void FastRun();
    // moveSpeed 8 for 7 s of game time, then 5 whatever it was before.
    Routine StartFastRun();

    static void Describe(TypeBuilder<FPSController1>& type);

private:
    Camera* ViewCamera();

    Ref<Camera> camera_;  // the main camera as last found; looked up again once it goes
    // Degrees gathered from the frames since the last physics step, spent by the next one.
    float yawToTurn_ = 0;    // right positive
    float pitchToTurn_ = 0;  // up positive: taken from cameraRotateX
};

}  // namespace holdout
