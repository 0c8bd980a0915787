#pragma once

#include <map>

#include "platform/core/world.h"

namespace holdout::data {

// Answers "does a component of this type satisfy that reference field?" at load, when no scene
// exists: the field's check wants a component, so one unwoken specimen of each asked-about
// type lives in a private world.
class TypeProbe {
public:
    bool Accepts(const ComponentSlotAccess& slot, const TypeDescription& type);

private:
    World world_;
    Object* holder_ = nullptr;
    std::map<const TypeDescription*, Component*> specimens_;
};

}  // namespace holdout::data
