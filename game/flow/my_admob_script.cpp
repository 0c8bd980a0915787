/*
 * Wraps an ad client held in a static member, so the hooks can be called from any scene without an
 * instance. InitAds fetches and initializes it, LoadAd asks for a banner and an interstitial, and
 * the show hooks display one only if the client reports it ready, so a request made too early is
 * dropped, not queued.
 */
#include "game/flow/my_admob_script.h"

#include "platform/core/world.h"
#include "platform/services/ad_service.h"

namespace holdout {

void MyAdmobScript::InitAds(World& world) {
    // A further call replaces the held pointer with what the service hands out for that world and
    // initializes it again; the title screen does this in each Awake.
    client = AdService::GetClient(world, kAdNetwork);
    client->Initialize(&OnInitialized);
}

void MyAdmobScript::LoadAd() {
    if (!client) return;
    client->LoadBanner(&OnBannerLoaded);
    client->LoadInterstitial(&OnInterstitialLoaded);
}

void MyAdmobScript::ShowAd() {
    if (client && client->IsInterstitialReady()) client->ShowInterstitial(&OnInterstitialClosed);
}

void MyAdmobScript::ShowBanner() {
    if (client && client->IsBannerReady()) client->ShowBanner(&OnBannerShown);
}

void MyAdmobScript::HideBanner() {
    if (client) client->HideBanner();
}

void MyAdmobScript::OnInitialized(World& world, const AdResult& result) {
    world.GetLog().Info(result.success ? "Advertesment platfrom is ready to be used."
                                       : "Failed to init " + result.error.fullMessage);
}

void MyAdmobScript::OnBannerLoaded(World& world, const AdResult& result) {
    world.GetLog().Info(result.success ? "Banner ad loaded" : "Failed to load banner ads: " + result.error.message);
}

void MyAdmobScript::OnInterstitialLoaded(World& world, const AdResult& result) {
    world.GetLog().Info(result.success ? "NonRewardedAds loaded"
                                       : "Failed to load NonRewardedAds: " + result.error.message);
}

void MyAdmobScript::OnInterstitialClosed(World& world) { world.GetLog().Info("Non Rewarded Ads closed"); }

void MyAdmobScript::OnBannerShown(World& world) { world.GetLog().Info("Banner"); }

}  // namespace holdout
