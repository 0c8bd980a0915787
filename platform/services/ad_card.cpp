/*
 * Draws an advert card over the GUI while the client reports one: a large card over a dimmed
 * screen, or a strip at the bottom. Sizes are written for the reference height and scaled by the
 * real one, so the text and borders keep their proportions at any resolution.
 */
#include "platform/services/ad_card.h"

#include <string>

#include "platform/services/ad_client.h"
#include "platform/ui/gui.h"
#include "platform/ui/rect_transform.h"

namespace holdout {
namespace {

constexpr Color kCard{0.12f, 0.13f, 0.16f, 0.96f};
constexpr Color kAccent{0.95f, 0.75f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};

void Interstitial(Gui& gui, const std::string& network, float scale) {
    float width = gui.ScreenWidth(), height = gui.ScreenHeight();
    // The dimming panel comes first, so that the card and its labels are painted over it.
    gui.DrawPanel({gui.FullScreen(), {0, 0, 0, 0.6f}, 0, {}, 0});
    ScreenRect r{width * 0.2f, height * 0.2f, width * 0.6f, height * 0.6f};
    gui.DrawPanel({r, kCard, 12 * scale, kAccent, 3 * scale});
    gui.DrawLabel({{r.x, r.y + 20 * scale, r.width, 30 * scale},
                   "ADVERTISEMENT",
                   24 * scale,
                   {0.7f, 0.7f, 0.7f, 1},
                   TextAlignment::Center});
    gui.DrawLabel({r, "HOLDOUT", 90 * scale, kAccent, TextAlignment::Center});
    gui.DrawLabel(
        {{r.x, r.y + r.height - 60 * scale, r.width, 30 * scale}, network, 24 * scale, kWhite, TextAlignment::Center});
}

void Banner(Gui& gui, const std::string& network, float scale) {
    // 468 by 60 at the reference height; half of 468 centres it, and 70 - 60 leaves a gap of 10
    // below.
    ScreenRect r{gui.ScreenWidth() / 2 - 234 * scale, gui.ScreenHeight() - 70 * scale, 468 * scale, 60 * scale};
    gui.DrawPanel({r, kCard, 6 * scale, kAccent, 2 * scale});
    gui.DrawLabel({r, "AD  " + network, 26 * scale, kWhite, TextAlignment::Center});
}

}  // namespace

void DrawAdCard(const AdClient& client, Gui& gui) {
    const float scale = gui.ScreenHeight() / RectTransform::kReferenceHeight;
    const std::string network = client.Network().empty() ? std::string("house ad") : client.Network();
    // The full card wins when both are showing, so the two never overlap.
    if (client.InterstitialShowing()) {
        Interstitial(gui, network, scale);
    } else if (client.BannerShown()) {
        Banner(gui, network, scale);
    }
}

}  // namespace holdout
