#pragma once

#include "platform/core/component.h"

namespace holdout {

// A spawn door: DoorAnim swings and slides the door part open at fixed rates for yTime
// seconds, then back for as long. Each phase is whole frame steps, so nothing snaps the door
// back to a stored pose.
class DoorAnimation : public Component {
public:
    static constexpr const char* kTypeName = "DoorAnimation";

    bool doorAnim = false;    // opening phase running
    bool _doorAnim = false;   // closing phase running
    float yTime = 1;          // seconds, duration of each phase; <= 0 never moves
    float xRSpeed = 0;        // degrees per second about the door part's own x axis, signed
    float yRSpeed = 100;      // degrees per second about its own y axis, signed
    float zRSpeed = 0;        // degrees per second about its own z axis, signed
    float xMSpeed = 0;        // units per second along its own x axis, signed
    float yMSpeed = 0;        // units per second along its own y axis, signed
    float zMSpeed = 2;        // units per second along its own z axis, signed
    float y = 0;              // seconds into the current phase, shared by both
    ObjectRef doorTransform;  // the part that moves; none: the door stays still

    // Starts the opening phase; no effect while it runs.
    void DoorAnim();
    void Update() override;

    static void Describe(TypeBuilder<DoorAnimation>& t);

private:
    // Turns, then moves along the axes as they stand after the turn; direction -1 closes.
    void Step(Object& door, float dt, float direction);
};

}  // namespace holdout
