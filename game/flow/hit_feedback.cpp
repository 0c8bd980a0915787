#include "game/flow/hit_feedback.h"

#include <algorithm>
#include <cmath>

#include "game/flow/hud_draw.h"
#include "game/flow/score_popups.h"
#include "platform/core/world.h"
#include "platform/ui/gui.h"

namespace holdout {

namespace {

// Each look: how far from the centre the ticks begin and how long they are, in reference
// pixels, their width and their colour.
struct MarkLook {
    float gap, length, width;
    Color color;
};
constexpr MarkLook kBodyLook{7, 8, 2, {1, 1, 1, 0.95f}};
constexpr MarkLook kHeadshotLook{9, 12, 3, {1, 0.8f, 0.15f, 1}};
constexpr MarkLook kKillLook{10, 15, 3.5f, {1, 0.18f, 0.12f, 1}};
constexpr float kKillGrowth = 6;    // reference pixels a kill's ticks move out over its life
constexpr float kFadeShare = 0.5f;  // the last share of the life over which a mark fades

const MarkLook& LookOf(HitKind kind) {
    switch (kind) {
        case HitKind::Body: return kBodyLook;
        case HitKind::Headshot: return kHeadshotLook;
        case HitKind::Kill: return kKillLook;
    }
    return kBodyLook;
}

}  // namespace

void HitFeedback::Report(HitKind kind, std::optional<Vec3> where) {
    World& world = GetWorld();
    const uint64_t frame = world.FrameCount();
    if (markFrame_ == frame) {
        kind_ = std::max(kind_, kind);
    } else {
        kind_ = kind;
        markFrame_ = frame;
        shownAt_ = world.Time();
    }
    if (kind == HitKind::Headshot) headshotFrame_ = frame;
    if (where) {
        struck_ = *where;
        struckFrame_ = frame;
    }
    // The firearm reports its headshot before the enemy reports the hit, the shotgun after
    // its pellets: either way the pop-up goes over the enemy of that frame, once.
    if (headshotFrame_ == frame && struckFrame_ == frame && awardFrame_ != frame) {
        awardFrame_ = frame;
        ShowScorePopup(world, struck_, kHeadshotAward, ScorePopups::Look::Headshot);
    }
}

float HitFeedback::Age() const { return static_cast<float>(GetWorld().Time() - shownAt_); }

std::optional<HitKind> HitFeedback::Shown() const {
    if (markFrame_ == kNever || Age() >= markSeconds) return std::nullopt;
    return kind_;
}

void HitFeedback::OnGUI() {
    const std::optional<HitKind> shown = Shown();
    if (!shown || HudPaused(GetWorld())) return;
    Gui& gui = GetWorld().Get<Gui>();
    const float scale = HudScale(gui);
    const MarkLook& look = LookOf(*shown);
    const float life = std::clamp(Age() / markSeconds, 0.0f, 1.0f);
    const float fade = std::min(1.0f, (1 - life) / kFadeShare);
    const float gap = (look.gap + (*shown == HitKind::Kill ? kKillGrowth * life : 0)) * scale;
    const float length = look.length * scale;
    const float cx = gui.ScreenWidth() / 2, cy = gui.ScreenHeight() / 2;
    constexpr float kDiagonal = 0.70710678f;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            const float x0 = cx + sx * gap * kDiagonal, y0 = cy + sy * gap * kDiagonal;
            OutlinedLine(gui, x0, y0, x0 + sx * length * kDiagonal, y0 + sy * length * kDiagonal,
                         Faded(look.color, fade), look.width);
        }
    }
}

void HitFeedback::Describe(TypeBuilder<HitFeedback>& t) {
    t.Field("markSeconds", &HitFeedback::markSeconds).AtLeast(0, "s");
}

void ReportHit(const World& world, HitKind kind, std::optional<Vec3> where) {
    if (HitFeedback* feedback = world.FindFirst<HitFeedback>()) feedback->Report(kind, where);
}

}  // namespace holdout
