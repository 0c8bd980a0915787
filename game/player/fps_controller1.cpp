#include "game/player/fps_controller1.h"

#include <algorithm>

#include "game/flow/controls.h"
#include "game/flow/record_keys.h"
#include "game/flow/screen_records.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/store/record_store.h"

namespace holdout {

namespace {
constexpr float kShortestMove = 1e-5f;  // a direction shorter than this is no direction
}  // namespace

void FPSController1::Describe(TypeBuilder<FPSController1>& type) {
    type.Field("moveSpeed", &FPSController1::moveSpeed)
        .AtLeast(0, "units/s")
        .Working("rotateSpeed", &FPSController1::rotateSpeed, "degrees per second per unit of look axis")
        .Field("footstepSound", &FPSController1::footstepSound, FieldRole::Configured, "clip name")
        .Sound()
        .Working("FPSC", &FPSController1::FPSC)
        .Working("h", &FPSController1::h, "-1-1")
        .Working("v", &FPSController1::v, "-1-1")
        .Working("mouseX", &FPSController1::mouseX)
        .Working("mouseY", &FPSController1::mouseY)
        .Working("cameraRotateX", &FPSController1::cameraRotateX, "degrees, -45-45")
        .Working("move", &FPSController1::move, "unit direction, world axes")
        .Working("gravity", &FPSController1::gravity)
        .Working("t", &FPSController1::t)
        .Unit("s")
        .Operation("FastRun", &FPSController1::FastRun)
        .NamedRoutine("StartFastRun", &FPSController1::StartFastRun);
}

void FPSController1::Start() {
    FPSC = GetComponent<CharacterController>();
    if (AudioSource* source = GetComponent<AudioSource>()) source->clip = footstepSound;
    // Read here only: a look speed changed in the settings takes effect in the next arena.
    rotateSpeed = GetWorld().Get<RecordStore>().GetFloat(record_keys::kRotateSpeed, record_keys::kRotateSpeedDefault);
    ApplyStoredVolume(GetWorld());
}

void FPSController1::Update() {
    const Input& input = GetWorld().Get<Input>();
    h = input.GetAxis(controls::kHorizontal);
    v = input.GetAxis(controls::kVertical);
    mouseX = input.GetAxis(controls::kMouseX);
    mouseY = input.GetAxis(controls::kMouseY);
    // The look rates over this frame's time: a frame is followed by no physics step, one or two,
    // so the next step spends what the frames since the last one gathered, and the view turns
    // by exactly the input received whatever the frame times.
    const float dt = GetWorld().DeltaTime();
    yawToTurn_ += mouseX * dt * rotateSpeed;
    pitchToTurn_ += mouseY * rotateSpeed * dt;
}

void FPSController1::FixedUpdate() {
    World& world = GetWorld();
    const float dt = world.DeltaTime();
    Object& body = GetObject();

    // Only the body carries the yaw; the camera's orientation is rebuilt from it and the pitch.
    body.SetRotation(body.Rotation() * Quat::AngleAxis(yawToTurn_, Vec3::Up()));
    cameraRotateX = std::clamp(cameraRotateX - pitchToTurn_, -kPitchLimit, kPitchLimit);
    yawToTurn_ = pitchToTurn_ = 0;
    if (Camera* camera = ViewCamera()) {
        camera->GetObject().SetRotation(Quat::LookRotation(body.Forward(), Vec3::Up()) *
                                        Quat::AngleAxis(cameraRotateX, Vec3::Right()));
    }

    move = {h * kStrafeWeight, 0, v};
    if (h != 0 || v != 0) {
        t += dt;
        if (t > kFootstepInterval) {
            if (AudioSource* source = GetComponent<AudioSource>()) source->Play();
            t = 0;
        }
    }

    CharacterController* mover = FPSC.Get();
    if (!mover) return;
    // The body turns only about the vertical, so its own vertical is the world's and the fall
    // can be added before the change of axes.
    if (mover->isGrounded) {
        gravity = Vec3::Zero();
    } else {
        gravity += world.Get<Physics>().Gravity() * dt * kGravityShare;
        move += gravity;
    }
    // A unit direction: any input walks at exactly moveSpeed, and a fall takes its share of it.
    const float length = Length(move);
    move = length < kShortestMove ? Vec3::Zero() : move / length;
    move = body.Rotation() * move;
    mover->Move(move * dt * moveSpeed);
}

void FPSController1::FastRun() {
    if (moveSpeed == kWalkSpeed) StartRoutine("StartFastRun");
}

Routine FPSController1::StartFastRun() {
    moveSpeed = kRunSpeed;
    co_await Seconds{kRunSeconds};
    moveSpeed = kWalkSpeed;
}

Camera* FPSController1::ViewCamera() {
    Camera* camera = camera_.Get();
    if (!camera || !camera->IsActiveAndEnabled()) {
        camera = MainCamera(GetWorld());
        camera_ = camera;
    }
    return camera;
}

}  // namespace holdout
