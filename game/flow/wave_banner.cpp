/*
 * Draws one timed line of HUD text. Show stores the text and the world time of the call, and
 * nothing counts down: Age is worked out from that time whenever it is needed. A second Show
 * replaces the text and restarts the fade.
 */
#include "game/flow/wave_banner.h"

#include <algorithm>

#include "game/flow/hud_draw.h"
#include "platform/core/world.h"
#include "platform/ui/gui.h"

namespace holdout {

namespace {

constexpr float kPixels = 72;         // reference pixels high
constexpr float kHeightShare = 0.3f;  // of the screen's height, from the top
constexpr float kFadeInSeconds = 0.2f;
constexpr float kFadeOutSeconds = 0.6f;
constexpr Color kColor{1, 0.82f, 0.3f, 1};

// Shown returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kNone;

}  // namespace

void WaveBanner::Show(std::string text) {
    text_ = std::move(text);
    shownAt_ = GetWorld().Time();
}

float WaveBanner::Age() const { return static_cast<float>(GetWorld().Time() - shownAt_); }

const std::string& WaveBanner::Shown() const { return Age() < bannerSeconds ? text_ : kNone; }

void WaveBanner::OnGUI() {
    const std::string& text = Shown();
    if (text.empty() || HudPaused(GetWorld())) return;
    const float age = Age();
    // The smallest term wins. With bannerSeconds 2.2, age 0.1 gives 0.5, age 1 gives 1 and age 1.9
    // gives 0.3 / 0.6 = 0.5.
    const float fade = std::min({1.0f, age / kFadeInSeconds, (bannerSeconds - age) / kFadeOutSeconds});
    Gui& gui = GetWorld().Get<Gui>();
    HudText(gui, text, gui.ScreenWidth() / 2, gui.ScreenHeight() * kHeightShare, kPixels, Faded(kColor, fade));
}

void WaveBanner::Describe(TypeBuilder<WaveBanner>& t) {
    t.Field("bannerSeconds", &WaveBanner::bannerSeconds).AtLeast(0, "s");
}

}  // namespace holdout
