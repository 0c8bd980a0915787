#pragma once

#include "platform/core/component.h"

namespace holdout {

class World;

// The settings' graphics switch: each press steps to the next level (low, medium, high, then
// low again), which draws from the next frame on and is stored in "GraphicsLevel".
class GraphicsSetting : public Component {
public:
    static constexpr const char* kTypeName = "GraphicsSetting";

    ObjectRef label;  // object with the switch's text label: "GRAPHICS : LOW", "... MEDIUM" or "... HIGH"

    void Start() override;  // shows the level drawn now
    void CycleGraphicsLevel();

    static void Describe(TypeBuilder<GraphicsSetting>& t);

private:
    void Show();
};

// The stored "GraphicsLevel", or the level the renderer suggests when none (or none valid) is
// stored, as the level to draw at.
void ApplyStoredGraphicsLevel(World& world);

}  // namespace holdout
