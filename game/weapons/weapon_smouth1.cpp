/*
 * Positions the weapon holder from three inputs: the movement axes, the zoom state and whether the
 * mp5 flag is set. Update samples the axes; FixedUpdate picks a bob offset and a follow rate, adds
 * the offset to the rest or aiming position and eases the holder toward the sum. EnableZoom
 * selects the base position and starts a short spell of fast following, during which the bob
 * continues but the normal rates are overridden.
 */
#include "game/weapons/weapon_smouth1.h"

#include <cmath>

#include "game/flow/controls.h"
#include "game/flow/scene_names.h"
#include "game/weapons/sway_motion.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace holdout {

namespace {

constexpr float kFastFollowSeconds = 0.2f;
// At a 0.02 s step this covers half the remaining distance each step, against 6% for the still
// rate of 3.
constexpr float kFastRate = 25;
constexpr float kStillRate = 3;    // forward axis at zero
constexpr float kHoldRate = 2.5f;  // first 0.3 s of a cycle
constexpr float kDipRate = 1.7f;   // rest of the cycle
constexpr float kHoldSeconds = 0.3f;
constexpr float kCycleSeconds = 0.7f;

}  // namespace

void WeaponSmouth1::EnableZoom(bool z) {
    enableZoom = z;
    // Restarted on every call, even if z is unchanged, so putting a weapon away also brings the
    // holder back quickly.
    _t = kFastFollowSeconds;
}

void WeaponSmouth1::OnEnable() {
    // These values replace whatever was configured, so tuning the three positions has to happen
    // here.
    def = {0, 0, 0};
    defZoom = {-0.07f, 0.02f, 0};
    defZoomMp5 = {-0.0235f, 0.004f, 0};
}

void WeaponSmouth1::Update() {
    const Input& input = GetWorld().Get<Input>();
    h = input.GetAxis(controls::kHorizontal);
    v = input.GetAxis(controls::kVertical);
}

void WeaponSmouth1::FixedUpdate() {
    const float s = GetWorld().DeltaTime();
    // Counting stops once the value falls below zero, so it does not run on downwards between zoom
    // changes.
    if (_t >= 0) _t -= s;
    const bool fast = _t > 0;
    // Only the forward axis drives the bob, so pure sidestepping keeps the holder still. NaN
    // counts as standing, which keeps it out of the position.
    if (v == 0 || std::isnan(v)) {
        factorX = factorY = 0;
        // The next walk begins with the hold phase and not in the middle of a dip.
        t = 0;
        smooth = fast ? kFastRate : kStillRate;
    } else {
        t += s;
        if (t > kHoldSeconds) {
            smooth = fast ? kFastRate : kDipRate;
            // Sideways movement shifts the holder the opposite way at half strength: h = 1 and v =
            // 1 give -0.0085 and -0.017.
            factorX = h * amount * -0.5f;
            // The absolute value makes walking backward dip the holder too, instead of raising it.
            factorY = -std::abs(v) * amount;
        } else {
            smooth = fast ? kFastRate : kHoldRate;
            factorX = factorY = 0;
        }
        // A cycle is about 0.3 s of hold and 0.4 s of dip. The reset follows the choice of offset,
        // so this last step still dips.
        if (t > kCycleSeconds) t = 0;
    }
    // The tighter mp5 limit cuts the example's -0.0085 and -0.017 both to -0.007.
    const float limit = mp5 ? MaxAmountMp5 : MaxAmount;
    factorX = ClampOffset(factorX, limit);
    factorY = ClampOffset(factorY, limit);
    const Vec3 base = !enableZoom ? def : (mp5 ? defZoomMp5 : defZoom);
    end = {base.x + factorX, base.y + factorY, base.z};
    EaseToward(GetObject(), end, s, smooth);
}

void WeaponSmouth1::Describe(TypeBuilder<WeaponSmouth1>& t) {
    t.Field("enableZoom", &WeaponSmouth1::enableZoom, FieldRole::Configured, "aiming position on")
        .Working("t", &WeaponSmouth1::t, "seconds into the bob cycle")
        .Working("_t", &WeaponSmouth1::_t, "seconds of fast following left")
        .Field("def", &WeaponSmouth1::def, FieldRole::Configured, "units; reset to (0, 0, 0) when enabled")
        .Field("defZoom", &WeaponSmouth1::defZoom, FieldRole::Configured,
               "units; reset to (-0.07, 0.02, 0) when enabled")
        .Field("defZoomMp5", &WeaponSmouth1::defZoomMp5, FieldRole::Configured,
               "units; reset to (-0.0235, 0.004, 0) when enabled")
        .Working("end", &WeaponSmouth1::end, "units, local")
        .Working("smooth", &WeaponSmouth1::smooth, "per second")
        .Field("amount", &WeaponSmouth1::amount, FieldRole::Configured, "per unit of movement input")
        .Unit("units")
        .Field("MaxAmount", &WeaponSmouth1::MaxAmount)
        .AtLeast(0, "units")
        .Field("MaxAmountMp5", &WeaponSmouth1::MaxAmountMp5)
        .AtLeast(0, "units")
        .Working("factorX", &WeaponSmouth1::factorX)
        .Unit("units")
        .Working("factorY", &WeaponSmouth1::factorY)
        .Unit("units")
        .Working("h", &WeaponSmouth1::h)
        .Working("v", &WeaponSmouth1::v)
        .Working("mp5", &WeaponSmouth1::mp5, "the submachine gun is held");
}

WeaponSmouth1* HolderSway(const World& world) {
    // Looked up by name on each call, so nothing is cached and callers must check for null.
    Object* holder = world.Find(scene_names::kPlayerWeapons);
    return holder ? holder->GetComponent<WeaponSmouth1>() : nullptr;
}

}  // namespace holdout
