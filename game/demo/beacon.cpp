/*
 * Turns an object at a steady rate while a routine beside it sends numbered pings to a target, and
 * a second component records the pings it hears. The routine and the timed end are started by
 * name, so the strings in Start must match the names registered in Describe.
 */
#include "game/demo/beacon.h"

namespace holdout {

void Beacon::Start() {
    StartRoutine("PingLoop");
    if (lifetime > 0) Invoke("Expire", lifetime);
}

void Beacon::Update() {
    Object& o = GetObject();
    // Scaled by the frame time: at 45 degrees per second, a frame of 0.02 s turns 0.9 degrees.
    o.localRotation = o.localRotation * Quat::AngleAxis(turnSpeed * GetWorld().DeltaTime(), Vec3::Up());
}

void Beacon::Expire() {
    GetWorld().GetLog().Info(GetObject().name + " expired after " + std::to_string(_pings) + " pings");
    GetWorld().Destroy(&GetObject());
}

Routine Beacon::PingLoop() {
    for (;;) {
        co_await Seconds{interval};
        // The count rises even when the target is gone, so Expire logs the intervals passed, not
        // the pings delivered.
        ++_pings;
        if (Object* t = target.Get()) GetWorld().SendMessage(*t, "Ping", _pings);
    }
}

void Beacon::Describe(TypeBuilder<Beacon>& t) {
    t.Field("turnSpeed", &Beacon::turnSpeed, FieldRole::Configured, "degrees per second")
        .Field("interval", &Beacon::interval, FieldRole::Configured, "seconds, > 0")
        .Field("lifetime", &Beacon::lifetime, FieldRole::Configured, "seconds, 0 = forever")
        .Field("target", &Beacon::target)
        .Working("_pings", &Beacon::_pings)
        .Operation("Expire", &Beacon::Expire)
        .NamedRoutine("PingLoop", &Beacon::PingLoop);
}

void PingCounter::Ping(float count) {
    _lastPing = count;
    ++_received;
    GetWorld().GetLog().Info(GetObject().name + " heard ping " + std::to_string(static_cast<int>(count)));
}

void PingCounter::Describe(TypeBuilder<PingCounter>& t) {
    t.Working("_lastPing", &PingCounter::_lastPing)
        .Working("_received", &PingCounter::_received)
        .Receiver("Ping", &PingCounter::Ping);
}

}  // namespace holdout
