/*
 * Turns the match clock, the wave number and the gate's health into label texts and a bar width.
 * Update drives the clock; the other displays change only when called.
 */
#include "game/flow/match_status.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/flow/ui_objects.h"
#include "game/flow/wave_banner.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace holdout {

void MatchStatus::Start() { ShowTime(); }

void MatchStatus::Update() {
    timeSurvived += GetWorld().DeltaTime();
    ShowTime();
}

void MatchStatus::ShowTime() {
    const int seconds = static_cast<int>(std::floor(timeSurvived));
    // shownSeconds_ starts at -1, so the call from Start gets through and writes "TIME : 0:00".
    if (seconds == shownSeconds_) return;  // a label change only once a second
    shownSeconds_ = seconds;
    // 65 seconds gives 65 / 60 = 1 and 65 % 60 = 5, shown as "1:05".
    const int s = seconds % 60;
    SetLabelText(timeText, "TIME : " + std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s));
}

void MatchStatus::ShowWave(int wave) {
    SetLabelText(waveText, "WAVE : " + std::to_string(wave));
    SetShown(waveText, true);
    if (WaveBanner* banner = GetWorld().FindFirst<WaveBanner>()) banner->Show("WAVE " + std::to_string(wave));
}

void MatchStatus::ShowGateHealth(float fraction) {
    Object* bar = gateBar.Get();
    RectTransform* rect = bar ? bar->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // The full width is read once, before it is overwritten. Scaling the current width instead
    // would compound: 200 at 0.5 gives 100, and a second 0.5 would give 50.
    if (gateBarWidth_ < 0) gateBarWidth_ = rect->width;
    rect->width = gateBarWidth_ * std::clamp(fraction, 0.0f, 1.0f);
}

void MatchStatus::Describe(TypeBuilder<MatchStatus>& t) {
    t.Field("waveText", &MatchStatus::waveText)
        .Field("timeText", &MatchStatus::timeText)
        .Field("gateBar", &MatchStatus::gateBar)
        .Working("timeSurvived", &MatchStatus::timeSurvived)
        .Unit("s");
}

}  // namespace holdout
