/*
 * Keeps a short list of score pop-ups and draws them over the scene. ShowScorePopup finds the
 * component and Show appends an entry stamped with the game time; Update drops entries whose time
 * is up, and OnGUI works out height, size and fade from each entry's age, so the stamp is the only
 * animation state. Entries are appended in time order, which makes the first one the oldest.
 */
#include "game/flow/score_popups.h"

#include <algorithm>

#include "game/flow/hud_draw.h"
#include "platform/core/world.h"
#include "platform/ui/gui.h"
#include "platform/view/camera.h"
#include "platform/view/projection.h"

namespace holdout {

namespace {

constexpr float kKillPixels = 34;  // reference pixels high
constexpr float kHeadshotPixels = 28;
constexpr Color kKillColor{1, 0.95f, 0.75f, 1};
constexpr Color kHeadshotColor{1, 0.78f, 0.15f, 1};
constexpr float kFadeShare = 0.4f;     // the last share of its time over which one fades
constexpr float kGrowSeconds = 0.12f;  // a pop-up swells to its size in this time
constexpr float kStackSeconds = 0.5f;  // a pop-up this young, near where the next is won,
constexpr float kStackUnits = 1;       // ...within this distance,
constexpr float kLineUnits = 0.3f;     // lifts the next one by this much

}  // namespace

void ScorePopups::Show(Vec3 where, std::string text, Look look) {
    const double now = GetWorld().Time();
    Vec3 start = where;
    for (const Popup& p : popups_) {
        // Height is left out of the distance, since an earlier pop-up may already be lifted. Three
        // wins on one spot at height 2, each less than half a second after the one before, start
        // at 2, 2.3 and 2.6, because the highest neighbour counts.
        const Vec3 apart = p.where - where;
        if (now - p.shownAt < kStackSeconds && Length(Vec3{apart.x, 0, apart.z}) < kStackUnits) {
            start.y = std::max(start.y, p.where.y + kLineUnits);
        }
    }
    if (popups_.size() >= kMaxPopups) popups_.erase(popups_.begin());
    popups_.push_back({start, std::move(text), look, now});
}

void ScorePopups::Update() {
    const double now = GetWorld().Time();
    std::erase_if(popups_, [&](const Popup& p) { return now - p.shownAt >= popupSeconds; });
}

void ScorePopups::OnGUI() {
    World& world = GetWorld();
    const Camera* camera = MainCamera(world);
    if (!camera || popups_.empty() || HudPaused(world)) return;
    Gui& gui = world.Get<Gui>();
    for (const Popup& p : popups_) {
        const float age = static_cast<float>(world.Time() - p.shownAt);
        const float life = std::clamp(age / popupSeconds, 0.0f, 1.0f);
        const std::optional<ViewPoint> seen = WorldToView(*camera, p.where + Vec3{0, startUnits + riseUnits * life, 0});
        // A point without a view position is skipped for this frame only; the entry stays in the
        // list and ages on.
        if (!seen) continue;
        const bool headshot = p.look == Look::Headshot;
        // Starts at 0.6 of full size and reaches it after kGrowSeconds: at age 0.06 the factor is
        // 0.8.
        const float grow = std::min(1.0f, 0.6f + 0.4f * age / kGrowSeconds);
        // Stays at 1 until life reaches 0.6, then falls evenly: at life 0.8 it is 0.2 / 0.4 = 0.5.
        const float fade = std::min(1.0f, (1 - life) / kFadeShare);
        HudText(gui, p.text, seen->x * gui.ScreenWidth(), seen->y * gui.ScreenHeight(),
                (headshot ? kHeadshotPixels : kKillPixels) * grow, Faded(headshot ? kHeadshotColor : kKillColor, fade));
    }
}

void ScorePopups::Describe(TypeBuilder<ScorePopups>& t) {
    t.Field("popupSeconds", &ScorePopups::popupSeconds)
        .AtLeast(0, "s")
        .Field("startUnits", &ScorePopups::startUnits)
        .Unit("units")
        .Field("riseUnits", &ScorePopups::riseUnits)
        .Unit("units");
}

void ShowScorePopup(const World& world, Vec3 where, std::string text, ScorePopups::Look look) {
    if (ScorePopups* popups = world.FindFirst<ScorePopups>()) popups->Show(where, std::move(text), look);
}

}  // namespace holdout
