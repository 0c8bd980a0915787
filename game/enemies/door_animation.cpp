#include "game/enemies/door_animation.h"

#include "platform/core/world.h"

namespace holdout {

void DoorAnimation::DoorAnim() { doorAnim = true; }

void DoorAnimation::Update() {
    Object* door = doorTransform.Get();
    if (!door) return;
    const float dt = GetWorld().DeltaTime();
    if (doorAnim) {
        if (y < yTime) {
            y += dt;
            Step(*door, dt, 1);
        } else {
            doorAnim = false;
            _doorAnim = true;
            y = 0;
        }
    }
    // Also in the frame the opening ended: that frame makes the first closing step.
    if (_doorAnim) {
        if (y < yTime) {
            y += dt;
            Step(*door, dt, -1);
        } else {
            y = 0;
            _doorAnim = false;
        }
    }
}

void DoorAnimation::Step(Object& door, float dt, float direction) {
    const float s = direction * dt;
    door.localRotation = door.localRotation * Quat::Euler(xRSpeed * s, yRSpeed * s, zRSpeed * s);
    door.SetPosition(door.Position() + door.Rotation() * Vec3{xMSpeed * s, yMSpeed * s, zMSpeed * s});
}

void DoorAnimation::Describe(TypeBuilder<DoorAnimation>& t) {
    t.Field("doorAnim", &DoorAnimation::doorAnim, FieldRole::Configured, "opening phase running")
        .Working("_doorAnim", &DoorAnimation::_doorAnim, "closing phase running")
        .Field("yTime", &DoorAnimation::yTime, FieldRole::Configured, "seconds, each phase")
        .Field("xRSpeed", &DoorAnimation::xRSpeed, FieldRole::Configured, "degrees per second, own x")
        .Field("yRSpeed", &DoorAnimation::yRSpeed, FieldRole::Configured, "degrees per second, own y")
        .Field("zRSpeed", &DoorAnimation::zRSpeed, FieldRole::Configured, "degrees per second, own z")
        .Field("xMSpeed", &DoorAnimation::xMSpeed, FieldRole::Configured, "units per second, own x")
        .Field("yMSpeed", &DoorAnimation::yMSpeed, FieldRole::Configured, "units per second, own y")
        .Field("zMSpeed", &DoorAnimation::zMSpeed, FieldRole::Configured, "units per second, own z")
        .Working("y", &DoorAnimation::y, "seconds into the current phase")
        .Field("doorTransform", &DoorAnimation::doorTransform)
        .Operation("DoorAnim", &DoorAnimation::DoorAnim);
}

}  // namespace holdout
