/*
 * Moves a door part through an opening phase and then a closing one, in steps scaled by frame
 * time. DoorAnim only raises a flag; Update does the moving and passes control from doorAnim to
 * _doorAnim once y reaches yTime. The phases share that timer, so it returns to zero at each
 * handover.
 */
#include "game/enemies/door_animation.h"

#include "platform/core/world.h"

namespace holdout {

void DoorAnimation::DoorAnim() { doorAnim = true; }

void DoorAnimation::Update() {
    Object* door = doorTransform.Get();
    // Without a door part no phase advances, so doorAnim stays raised once set.
    if (!door) return;
    const float dt = GetWorld().DeltaTime();
    if (doorAnim) {
        // The test comes before the step, so the last step may overshoot: with yTime 1 and frames
        // of 0.4 s, y goes 0.4, 0.8, 1.2, and at 100 degrees per second the door turns 120
        // degrees.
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
    // Negating the elapsed time reverses turn and slide together, so closing uses the same rates
    // as opening.
    const float s = direction * dt;
    door.SetLocalRotation(door.localRotation * Quat::Euler(xRSpeed * s, yRSpeed * s, zRSpeed * s));
    door.SetPosition(door.Position() + door.Rotation() * Vec3{xMSpeed * s, yMSpeed * s, zMSpeed * s});
}

void DoorAnimation::Describe(TypeBuilder<DoorAnimation>& t) {
    t.Field("doorAnim", &DoorAnimation::doorAnim, FieldRole::Configured, "opening phase running")
        .Working("_doorAnim", &DoorAnimation::_doorAnim, "closing phase running")
        .Field("yTime", &DoorAnimation::yTime, FieldRole::Configured, "each phase")
        .AtLeast(0, "s")
        .Field("xRSpeed", &DoorAnimation::xRSpeed, FieldRole::Configured, "about its own x")
        .Unit("degrees/s")
        .Field("yRSpeed", &DoorAnimation::yRSpeed, FieldRole::Configured, "about its own y")
        .Unit("degrees/s")
        .Field("zRSpeed", &DoorAnimation::zRSpeed, FieldRole::Configured, "about its own z")
        .Unit("degrees/s")
        .Field("xMSpeed", &DoorAnimation::xMSpeed, FieldRole::Configured, "along its own x")
        .Unit("units/s")
        .Field("yMSpeed", &DoorAnimation::yMSpeed, FieldRole::Configured, "along its own y")
        .Unit("units/s")
        .Field("zMSpeed", &DoorAnimation::zMSpeed, FieldRole::Configured, "along its own z")
        .Unit("units/s")
        .Working("y", &DoorAnimation::y, "seconds into the current phase")
        .Field("doorTransform", &DoorAnimation::doorTransform)
        .Operation("DoorAnim", &DoorAnimation::DoorAnim);
}

}  // namespace holdout
