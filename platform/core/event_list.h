#pragma once

#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace holdout {

// One zero-argument listener: an operation of a component type on a scene object.
struct EventListener {
    ObjectRef target;
    std::string component;  // type name
    std::string operation;
};

// An ordered list of listeners set in scene data; firing calls each in order. Listeners whose
// object is gone are skipped.
class EventList {
public:
    std::vector<EventListener> listeners;
    void Fire() const;
};

}  // namespace holdout
