/*
 * Moves the weapon against the look input and lets it ease back. Start stores the rest position,
 * Update samples the axes, and FixedUpdate turns the latest sample into a bounded offset from that
 * rest position. Measuring from def and not from the current position keeps the sway from drifting
 * away.
 */
#include "game/weapons/weapon_smouth.h"

#include "game/flow/controls.h"
#include "game/weapons/sway_motion.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

void WeaponSmouth::Start() { def = GetObject().localPosition; }

void WeaponSmouth::Update() {
    const Input& input = GetWorld().Get<Input>();
    mouseX = input.GetAxis(controls::kMouseX);
    mouseY = input.GetAxis(controls::kMouseY);
}

void WeaponSmouth::FixedUpdate() {
    // The minus sign makes the weapon trail the turn. By default an input of 3 gives -0.03, while
    // 8 gives -0.08 and is held to -0.05.
    factorX = ClampOffset(-mouseX * amount, MaxAmount);
    factorY = ClampOffset(-mouseY * amount, MaxAmount);
    EaseToward(GetObject(), {def.x + factorX, def.y + factorY, def.z}, GetWorld().DeltaTime(), smooth);
}

void WeaponSmouth::Describe(TypeBuilder<WeaponSmouth>& t) {
    t.Working("def", &WeaponSmouth::def, "rest position, local units")
        .Field("smooth", &WeaponSmouth::smooth)
        .AtLeast(0, "1/s")
        .Field("amount", &WeaponSmouth::amount, FieldRole::Configured, "per unit of look input")
        .Unit("units")
        .Field("MaxAmount", &WeaponSmouth::MaxAmount)
        .AtLeast(0, "units")
        .Working("factorX", &WeaponSmouth::factorX)
        .Unit("units")
        .Working("factorY", &WeaponSmouth::factorY)
        .Unit("units")
        .Working("mouseX", &WeaponSmouth::mouseX)
        .Working("mouseY", &WeaponSmouth::mouseY);
}

}  // namespace holdout
