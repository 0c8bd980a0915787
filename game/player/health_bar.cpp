/*
 * Draws the player's health as a bar with a number, plus a red flash while health is low. Update
 * advances the two timed parts, the trailing mark of lost health and the beat, while OnGUI only
 * reads them. Both take health through Health, which clamps it and reports full when there is no
 * PlayerHealth beside it.
 */
#include "game/player/health_bar.h"

#include <algorithm>
#include <cmath>

#include "game/flow/hud_draw.h"
#include "game/player/player_health.h"
#include "platform/core/world.h"
#include "platform/ui/gui.h"

namespace holdout {

namespace {

// In reference pixels from the bottom-left corner.
constexpr float kLeft = 40, kBottom = 40, kWidth = 300, kHeight = 22;
constexpr float kNumberPixels = 30;
constexpr float kLostHoldSeconds = 0.5f;  // the part just lost stays this long after a strike
constexpr float kLostFallPerSecond = 30;  // then gives up this much health each second
constexpr float kPulsePeak = 0.55f;       // alpha of the pulse at the start of a beat
constexpr float kPulseDecay = 5;          // per second
constexpr Color kFrame{0, 0, 0, 0.55f};
constexpr Color kLost{1, 1, 1, 0.85f};
constexpr Color kHigh{0.35f, 0.85f, 0.35f, 1};
constexpr Color kMiddle{0.95f, 0.78f, 0.25f, 1};
constexpr Color kLow{0.95f, 0.22f, 0.18f, 1};

}  // namespace

float HealthBar::Health() const {
    const PlayerHealth* health = GetComponent<PlayerHealth>();
    return health ? std::clamp(health->currentHealth, 0.0f, PlayerHealth::kFullHealth) : PlayerHealth::kFullHealth;
}

bool HealthBar::Pulsing() const { return Health() > 0 && Health() < lowHealth; }

void HealthBar::Update() {
    const float dt = GetWorld().DeltaTime();
    const float health = Health();
    // The comparison is with the last frame, so a new hit restarts the whole wait even while the
    // mark is already falling.
    if (health < shownHealth_) lostHeld_ = kLostHoldSeconds;  // struck again: the lost part waits
    shownHealth_ = health;
    // Healing up to or past the mark carries it along at once, so after this step lostHealth is
    // not below health.
    if (health >= lostHealth) {
        lostHealth = health;
    } else if (lostHeld_ > 0) {
        lostHeld_ -= dt;
    } else {
        // After a hit from 100 to 70 the mark waits half a second, then falls 30 a second and
        // meets 70 a second later, where max stops it.
        lostHealth = std::max(health, lostHealth - kLostFallPerSecond * dt);
    }
    if (!Pulsing()) {
        // Resetting here makes the next spell of low health open near the pulse's peak.
        beat_ = 0;
        return;
    }
    beat_ += dt;
    if (beat_ >= beatSeconds) beat_ = 0;
}

void HealthBar::OnGUI() {
    if (HudPaused(GetWorld())) return;
    Gui& gui = GetWorld().Get<Gui>();
    const float scale = HudScale(gui);
    const float health = Health();
    const float full = PlayerHealth::kFullHealth;
    if (Pulsing()) {
        const PlayerHealth* player = GetComponent<PlayerHealth>();
        // The alpha falls from 0.55 at the start of a beat to about 0.2 after 0.2 seconds, a
        // factor of 1/e.
        gui.DrawTexture(player ? player->damageTexture : "",
                        {1, 0.1f, 0.05f, kPulsePeak * std::exp(-kPulseDecay * beat_)});
    }
    const float x = kLeft * scale, y = gui.ScreenHeight() - (kBottom + kHeight) * scale;
    const float w = kWidth * scale, h = kHeight * scale, inset = 3 * scale;
    gui.DrawPanel({{x, y, w, h}, kFrame, h / 2, {1, 1, 1, 0.35f}, 1.5f * scale});
    const float inner = w - 2 * inset;
    // With lowHealth 30, 61 is high, 60 and 30 are middle and 29 is low, the same strict limit
    // that Pulsing uses.
    const Color fill = health > 60 ? kHigh : health >= lowHealth ? kMiddle : kLow;
    // Drawn before the fill, which then covers all of it but the stretch just lost.
    if (lostHealth > health) {
        gui.DrawPanel(
            {{x + inset, y + inset, inner * lostHealth / full, h - 2 * inset}, kLost, (h - 2 * inset) / 2, {}, 0});
    }
    if (health > 0) {
        gui.DrawPanel({{x + inset, y + inset, inner * health / full, h - 2 * inset}, fill, (h - 2 * inset) / 2, {}, 0});
    }
    // Rounded up, so 0.4 health reads 1 and 0 appears only when none is left.
    HudText(gui, std::to_string(static_cast<int>(std::ceil(health))), x + w + 14 * scale, y + h / 2, kNumberPixels,
            fill, TextAlignment::Left);
}

void HealthBar::Describe(TypeBuilder<HealthBar>& t) {
    t.Field("lowHealth", &HealthBar::lowHealth)
        .Range(0, 100, "health")
        .Field("beatSeconds", &HealthBar::beatSeconds)
        .AtLeast(0, "s")
        .Working("lostHealth", &HealthBar::lostHealth, "health");
}

}  // namespace holdout
