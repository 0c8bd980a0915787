/*
 * Sizes the aim mark each frame. Update notes a new shot, lets its opening fade, eases the shown
 * gap towards TargetGap, and writes the resulting size to the mark's rectangle. TargetGap reads
 * the same fading opening, so it has to be updated first.
 */
#include "game/weapons/crosshair.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

constexpr float kEaseRate = 18;  // per second: how fast the shown gap follows its target

}  // namespace

float Crosshair::TargetGap() const {
    const World& world = GetWorld();
    Object* held = HeldWeapon(world);
    const std::optional<GunState> gun = held ? GunOn(*held) : std::nullopt;
    if (!gun) return minGapPixels;
    if (*gun->zoom) return aimedGapPixels;
    // The spread's offset per unit forward, as a share of half the view's height.
    const Camera* camera = MainCamera(world);
    // The offset at one unit forward that reaches the view's edge. At 55 degrees it is about 0.52,
    // so a spread of 0.026 covers a twentieth of the half height. A narrower view widens the gap.
    const float halfView = std::tan((camera ? camera->fieldOfView : 55.0f) * 0.5f * kDegreesToRadians);
    const float spread = gun->spread / std::max(halfView, 1e-3f) * RectTransform::kReferenceHeight / 2;
    // Only this path adds the shot's opening; aiming or holding no gun returns earlier without it.
    return std::max(minGapPixels, spread) + opening_;
}

void Crosshair::Update() {
    World& world = GetWorld();
    const float dt = world.DeltaTime();
    Object* held = HeldWeapon(world);
    // Assigned, not added, so quick shots restart the opening instead of piling it up.
    if (shots_.Fired(held, held ? GunOn(*held) : std::nullopt)) opening_ = shotPixels;
    // With the defaults, 7 pixels shrink to about 2.6 after 0.12 s. The floor avoids dividing by
    // zero.
    opening_ *= std::exp(-dt / std::max(settleSeconds, 1e-3f));
    // A 0.02 s frame closes 36% of the difference. The cap stops frames longer than 1/18 s from
    // overshooting.
    gapPixels += (TargetGap() - gapPixels) * std::min(1.0f, kEaseRate * dt);

    Object* object = mark.Get();
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // Both sides of the centre count: a gap of 5 and arms of 13 give 36.
    const float size = 2 * (gapPixels + armPixels);
    if (std::fabs(rect->width - size) < 0.01f) return;
    rect->width = rect->height = size;
}

void Crosshair::Describe(TypeBuilder<Crosshair>& t) {
    t.Field("mark", &Crosshair::mark)
        .Field("armPixels", &Crosshair::armPixels)
        .AtLeast(0, "pixels")
        .Field("minGapPixels", &Crosshair::minGapPixels)
        .AtLeast(0, "pixels")
        .Field("aimedGapPixels", &Crosshair::aimedGapPixels)
        .AtLeast(0, "pixels")
        .Field("shotPixels", &Crosshair::shotPixels)
        .AtLeast(0, "pixels")
        .Field("settleSeconds", &Crosshair::settleSeconds)
        .AtLeast(0, "s")
        .Working("gapPixels", &Crosshair::gapPixels, "reference pixels");
}

}  // namespace holdout
