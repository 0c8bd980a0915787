#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/deferred_calls.h"

namespace holdout {

class World;

// How the local ad client answers: every request succeeds, every request fails, or there is
// no ad network at all (requests are ignored and never answered).
enum class AdMode { Ok, Fail, Off };
// "ok", "fail" or "off"; nothing for any other text.
std::optional<AdMode> AdModeFromName(std::string_view name);

struct AdError {
    std::string message;      // short, e.g. "No fill"
    std::string fullMessage;  // with the code and the source
};

struct AdResult {
    bool success = false;
    AdError error;  // empty on success
};

// Answers receive the world that delivers them, so they need no captures to reach its log or
// store.
using AdResultCallback = std::function<void(World&, const AdResult&)>;
using AdCallback = std::function<void(World&)>;

// The local stand-in for a mobile ad network's client. Every answer comes on the main thread
// in a later frame than the request, never inside it. Loads take kResponseSeconds of unscaled
// time, so they go on while the game is paused. Banner and interstitial state is kept for
// the ad service to draw them as a house card. Once its world is gone (AdService::~AdService) the
// client stays valid for whoever holds it but ignores every request.
class AdClient {
public:
    static constexpr double kResponseSeconds = 0.5;      // request to result, unscaled
    static constexpr double kInterstitialSeconds = 1.5;  // shown until closed, unscaled; headless too

    AdClient(World& world, std::string network, AdMode mode);

    const std::string& Network() const { return network_; }  // as asked for; a label for the card
    void SetMode(AdMode mode) { mode_ = mode; }

    void Initialize(AdResultCallback onResult);

    // Ready once a load has succeeded; a failed load leaves it not ready.
    void LoadBanner(AdResultCallback onResult);
    bool IsBannerReady() const { return bannerReady_; }
    // Ignored unless ready. onShown comes on a later frame.
    void ShowBanner(AdCallback onShown);
    void HideBanner() { bannerShown_ = false; }
    bool BannerShown() const { return bannerShown_; }

    void LoadInterstitial(AdResultCallback onResult);
    bool IsInterstitialReady() const { return interstitialReady_; }
    // Ignored unless ready and none is showing. Showing uses the loaded ad up; onClosed comes
    // when it closes, kInterstitialSeconds later.
    void ShowInterstitial(AdCallback onClosed);
    bool InterstitialShowing() const { return interstitialShowing_; }

    // Called by AdService.
    void Deliver() { answers_.Deliver(); }
    void Detach();

private:
    bool Answering() const { return mode_ != AdMode::Off && answers_.Attached(); }
    bool Answer(double delaySeconds, std::function<void(World&)> answer);  // false: dropped
    void AnswerLoad(bool& ready, AdResultCallback onResult);

    std::string network_;
    AdMode mode_;
    DeferredCalls answers_;
    bool bannerReady_ = false;
    bool bannerShown_ = false;
    bool interstitialReady_ = false;
    bool interstitialShowing_ = false;
};

}  // namespace holdout
