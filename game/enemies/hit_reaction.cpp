/*
 * Tips an enemy's body when it is hit and reports hits and kills for display. Flinch works out a
 * pose leaning away from the camera and starts a clock, Update blends from rest to that pose and
 * back, and Settle ends the motion at rest. They share flinchAge_: rest_ and tipped_ hold a
 * current flinch only while it is zero or more.
 */
#include "game/enemies/hit_reaction.h"

#include <algorithm>
#include <string>

#include "game/enemies/ai_controller.h"
#include "game/flow/hit_feedback.h"
#include "game/flow/score_popups.h"
#include "platform/core/world.h"
#include "platform/view/camera.h"

namespace holdout {

namespace {

constexpr float kTipShare = 0.2f;  // of the flinch spent tipping back; the rest comes back

}  // namespace

Object* HitReaction::Body() const {
    const auto& children = GetObject().Children();
    return children.empty() ? nullptr : children.front();
}

void HitReaction::Flinch() {
    World& world = GetWorld();
    const Object& enemy = GetObject();
    // Reported ahead of the checks below, so the hit is marked even when the body cannot tip.
    ReportHit(world, HitKind::Body, enemy.Position() + Vec3{0, headHeight, 0});
    Object* body = Body();
    const Camera* camera = MainCamera(world);
    if (!body || !camera) return;
    Vec3 toPlayer = camera->GetObject().Position() - enemy.Position();
    toPlayer.y = 0;
    if (Length(toPlayer) < 1e-3f) return;
    toPlayer = Normalized(toPlayer);
    // A hit during a flinch keeps the earlier rest pose; storing the half-tipped rotation instead
    // would leave the body leaning afterwards.
    if (flinchAge_ < 0) rest_ = body->localRotation;
    // About the level axis across the line to the player, the way that tips the top away.
    const Vec3 axis = enemy.Rotation().Inverse() * Cross(toPlayer, Vec3::Up());
    Quat tip = Quat::AngleAxis(flinchDegrees, axis);
    // The sign is tested: if the tipped up vector leans towards the player, the opposite angle is
    // used.
    if (Dot(enemy.Rotation() * (tip * Vec3::Up()), toPlayer) > 0) tip = Quat::AngleAxis(-flinchDegrees, axis);
    tipped_ = tip * rest_;
    flinchAge_ = 0;
}

void HitReaction::Fall() {
    // Ends a running flinch first, so Update stops writing the body's rotation once the enemy is
    // dying.
    Settle();
    World& world = GetWorld();
    const Vec3 head = GetObject().Position() + Vec3{0, headHeight, 0};
    ReportHit(world, HitKind::Kill, head);
    if (const AIController* controller = GetComponent<AIController>()) {
        ShowScorePopup(world, head, "+" + std::to_string(controller->aiScores), ScorePopups::Look::Kill);
    }
}

void HitReaction::Update() {
    if (flinchAge_ < 0) return;
    flinchAge_ += GetWorld().DeltaTime();
    Object* body = Body();
    // The floor keeps a flinchSeconds of zero from causing a division by zero.
    const float length = std::max(flinchSeconds, 1e-3f);
    if (!body || flinchAge_ >= length) {
        Settle();
        return;
    }
    const float share = flinchAge_ / length;
    // Rises from 0 to 1 over the first fifth, then falls back to 0: share 0.1 gives 0.5, 0.2 gives
    // 1, and 0.6 gives 1 - 0.4 / 0.8 = 0.5.
    const float amount = share < kTipShare ? share / kTipShare : 1 - (share - kTipShare) / (1 - kTipShare);
    body->SetLocalRotation(Slerp(rest_, tipped_, amount));
}

void HitReaction::Settle() {
    if (flinchAge_ < 0) return;
    flinchAge_ = -1;
    if (Object* body = Body()) body->SetLocalRotation(rest_);
}

void HitReaction::Describe(TypeBuilder<HitReaction>& t) {
    t.Field("flinchDegrees", &HitReaction::flinchDegrees)
        .Unit("degrees")
        .Field("flinchSeconds", &HitReaction::flinchSeconds)
        .AtLeast(0, "s")
        .Field("headHeight", &HitReaction::headHeight, FieldRole::Configured, "over the feet")
        .AtLeast(0, "units")
        .Operation("Flinch", &HitReaction::Flinch)
        .Operation("Fall", &HitReaction::Fall);
}

}  // namespace holdout
