#pragma once

namespace holdout {

class AdClient;
class Gui;

// The local ad client's stand-ins for real ads, drawn in the GUI pass: a banner card along
// the bottom while the banner shows, or a card over the whole dimmed screen while an
// interstitial does. Sizes follow the screen's height, as the UI's do.
void DrawAdCard(const AdClient& client, Gui& gui);

}  // namespace holdout
