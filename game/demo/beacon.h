#pragma once

#include "platform/core/world.h"

namespace holdout {

// Demo: turns its object about y, and every `interval` seconds sends "Ping" with a running
// count to `target`. After `lifetime` seconds it calls its own Expire by name.
class Beacon : public Component {
public:
    static constexpr const char* kTypeName = "Beacon";

    float turnSpeed = 45;  // degrees per second
    float interval = 1;    // seconds between pings, > 0
    float lifetime = 0;    // seconds until Expire; 0 never
    ObjectRef target;
    int _pings = 0;

    void Start() override;
    void Update() override;
    void Expire();
    Routine PingLoop();

    static void Describe(TypeBuilder<Beacon>& t);
};

// Demo: counts the pings it receives and logs each.
class PingCounter : public Component {
public:
    static constexpr const char* kTypeName = "PingCounter";

    float _lastPing = 0;
    int _received = 0;

    void Ping(float count);

    static void Describe(TypeBuilder<PingCounter>& t);
};

}  // namespace holdout
