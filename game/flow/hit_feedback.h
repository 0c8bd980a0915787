#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/component.h"

namespace holdout {

class World;

// What a blow that lands on an enemy looks like at the crosshair, weakest first.
enum class HitKind { Body, Headshot, Kill };

// The crosshair's answer to a shot or swing that damages an enemy: four ticks around it for
// markSeconds, white for a body hit, larger and gold for a headshot, red for a kill; of the
// reports of one frame the strongest shows. A headshot also raises "+5 HEADSHOT" over the
// enemy struck in that frame. Passive like the rest of the HUD: the enemies and the weapons
// report to the first active one (ReportHit).
class HitFeedback : public Component {
public:
    static constexpr const char* kTypeName = "HitFeedback";
    static constexpr const char* kHeadshotAward = "+5 HEADSHOT";  // a headshot's 5 points

    float markSeconds = 0.3f;  // seconds a mark shows, > 0

    // where: the struck enemy's head, when the reporter knows it.
    void Report(HitKind kind, std::optional<Vec3> where);
    // The mark on screen now, if any.
    std::optional<HitKind> Shown() const;

    void OnGUI() override;

    static void Describe(TypeBuilder<HitFeedback>& t);

private:
    static constexpr uint64_t kNever = UINT64_MAX;
    float Age() const;

    HitKind kind_ = HitKind::Body;
    double shownAt_ = 0;  // game time of the mark
    uint64_t markFrame_ = kNever;
    uint64_t headshotFrame_ = kNever;
    uint64_t struckFrame_ = kNever;  // when struck_ was reported
    uint64_t awardFrame_ = kNever;   // when the headshot's pop-up went up
    Vec3 struck_;
};

// To the first active HitFeedback, when there is one.
void ReportHit(const World& world, HitKind kind, std::optional<Vec3> where = std::nullopt);

}  // namespace holdout
