/*
 * Draws fading chevrons around the crosshair that point to where strikes came from. ReportStrike
 * passes a world position to Struck, which stores it with the time; Update drops marks that have
 * aged out, and OnGUI draws one chevron per bearing. Because positions are kept rather than
 * angles, the chevrons swing round as the camera turns.
 */
#include "game/flow/damage_direction.h"

#include <algorithm>
#include <cmath>

#include "game/flow/hud_draw.h"
#include "platform/core/world.h"
#include "platform/ui/gui.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

constexpr float kRingPixels = 120;    // reference pixels from the crosshair
constexpr float kChevronPixels = 26;  // half the width of a chevron
constexpr float kDepthPixels = 12;    // how far its point stands out
constexpr float kWidthPixels = 5;
constexpr Color kColor{1, 0.12f, 0.08f, 0.95f};
constexpr float kFadeShare = 0.5f;

}  // namespace

void DamageDirection::Struck(Vec3 from) {
    // New marks go to the back, so at the limit the front one, the oldest, makes room.
    if (marks_.size() >= kMaxMarks) marks_.erase(marks_.begin());
    marks_.push_back({from, GetWorld().Time()});
}

void DamageDirection::Update() {
    const double now = GetWorld().Time();
    std::erase_if(marks_, [&](const Mark& m) { return now - m.at >= markSeconds; });
}

std::vector<float> DamageDirection::Bearings() const {
    std::vector<float> bearings;
    const Camera* camera = MainCamera(GetWorld());
    if (!camera) return bearings;
    const Object& eye = camera->GetObject();
    const Vec3 forward = eye.Forward(), right = eye.Right();
    for (const Mark& m : marks_) {
        const Vec3 to = m.from - eye.Position();
        // Along the ground: what lies ahead shows at the top, behind at the bottom.
        const float ahead = to.x * forward.x + to.z * forward.z;
        const float side = to.x * right.x + to.z * right.z;
        // With side as the first argument, straight ahead gives 0 degrees, right 90, left -90 and
        // behind 180.
        bearings.push_back(std::atan2(side, ahead) / kDegreesToRadians);
    }
    return bearings;
}

void DamageDirection::OnGUI() {
    World& world = GetWorld();
    if (marks_.empty() || HudPaused(world)) return;
    Gui& gui = world.Get<Gui>();
    const float scale = HudScale(gui);
    const float cx = gui.ScreenWidth() / 2, cy = gui.ScreenHeight() / 2;
    const std::vector<float> bearings = Bearings();
    // Bearings keeps the order of marks_, so i serves both lists; without a camera it is empty and
    // nothing is drawn.
    for (size_t i = 0; i < bearings.size(); ++i) {
        const float life = static_cast<float>(world.Time() - marks_[i].at) / markSeconds;
        // The factor stays at 1 for the first half of the mark's life, then falls evenly: at life
        // 0.75 it is 0.25 / 0.5 = 0.5.
        const Color color = Faded(kColor, std::min(1.0f, (1 - life) / kFadeShare));
        const float a = bearings[i] * kDegreesToRadians;
        // A bearing of 90 gives (1, 0), directly right of the crosshair; the ring direction is
        // then (0, 1), so the two arms start above and below and meet at the tip, 132 reference
        // pixels out.
        const float ox = std::sin(a), oy = -std::cos(a);  // outwards, screen y down
        const float px = -oy, py = ox;                    // along the ring
        const float r = kRingPixels * scale, half = kChevronPixels * scale, depth = kDepthPixels * scale;
        const float tipX = cx + ox * (r + depth), tipY = cy + oy * (r + depth);
        for (float side : {-1.0f, 1.0f}) {
            OutlinedLine(gui, cx + ox * r + px * half * side, cy + oy * r + py * half * side, tipX, tipY, color,
                         kWidthPixels);
        }
    }
}

void DamageDirection::Describe(TypeBuilder<DamageDirection>& t) {
    t.Field("markSeconds", &DamageDirection::markSeconds).AtLeast(0, "s");
}

void ReportStrike(const World& world, const Object& target, Vec3 from) {
    DamageDirection* marks = world.FindFirst<DamageDirection>();
    // Only strikes on the object that carries the marks are shown; a strike on another target,
    // such as a gate, is ignored.
    if (marks && &marks->GetObject() == &target) marks->Struck(from);
}

}  // namespace holdout
