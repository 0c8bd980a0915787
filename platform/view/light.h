#pragma once

#include "platform/core/component.h"

namespace holdout {

// A point light at its object's position, lighting what stands within range while it is
// active and enabled; with withRenderers, only while a renderer on its object is enabled too,
// so that it comes and goes with a flash.
class Light : public Component {
public:
    static constexpr const char* kTypeName = "Light";
    static void Describe(TypeBuilder<Light>& type);

    Color color;
    float intensity = 1;  // times color, >= 0
    float range = 10;     // units, > 0: no light reaches further
    bool withRenderers = false;

    // Whether it lights the scene now.
    bool Shining() const;
};

}  // namespace holdout
