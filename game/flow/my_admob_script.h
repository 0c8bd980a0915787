#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/services/ad_client.h"

namespace holdout {

// The game's only door to advertising: fire-and-forget hooks over one ad client shared by the
// whole process. The client's answers come on a later frame and only write log lines. Every
// hook but InitAds does nothing until InitAds has obtained the client.
class MyAdmobScript : public Component {
public:
    static constexpr const char* kTypeName = "MyAdmobScript";
    static constexpr const char* kAdNetwork = "admob";

    static inline std::shared_ptr<AdClient> client;

    // The world is the one whose advertising service hands out the client.
    static void InitAds(World& world);
    static void LoadAd();
    static void ShowAd();
    static void ShowBanner();
    static void HideBanner();

private:
    static void OnInitialized(World& world, const AdResult& result);
    static void OnBannerLoaded(World& world, const AdResult& result);
    static void OnInterstitialLoaded(World& world, const AdResult& result);
    static void OnInterstitialClosed(World& world);
    static void OnBannerShown(World& world);
};

}  // namespace holdout
