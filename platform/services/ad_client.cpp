/*
 * Plays the part of an ad network by scheduling callbacks on the world's clock. A request must
 * pass Answering, which turns it away in Off mode or after Detach, and then goes through Answer
 * into the queue. Deliver later runs the callback; for loads and for a closing interstitial it
 * updates the flags first, so the game's own callback sees the new state. A load has to succeed
 * before a show does anything.
 */
#include "platform/services/ad_client.h"

#include "platform/core/world.h"

namespace holdout {
namespace {

AdResult Outcome(AdMode mode, const char* message, int code) {
    if (mode == AdMode::Ok) return {true, {}};
    return {false, {message, "Error code " + std::to_string(code) + ": " + message + " (local ad client)"}};
}

}  // namespace

std::optional<AdMode> AdModeFromName(std::string_view name) {
    if (name == "ok") return AdMode::Ok;
    if (name == "fail") return AdMode::Fail;
    if (name == "off") return AdMode::Off;
    return std::nullopt;
}

AdClient::AdClient(World& world, std::string network, AdMode mode)
    : network_(std::move(network)), mode_(mode), answers_(world) {}

bool AdClient::Answer(double delaySeconds, std::function<void(World&)> answer) {
    if (answers_.Schedule(delaySeconds, std::move(answer))) return true;
    // Callers check Answering first, so the world is not null here and a refusal means a full
    // queue.
    answers_.GetWorld()->GetLog().Warning("Ad client: too many requests waiting for an answer; one was dropped");
    return false;
}

void AdClient::Initialize(AdResultCallback onResult) {
    if (!Answering()) return;
    AdResult result = Outcome(mode_, "Network unreachable", 2);
    Answer(kResponseSeconds, [result, onResult = std::move(onResult)](World& world) {
        if (onResult) onResult(world, result);
    });
}

// The ready flag changes when the answer arrives, not when it is asked for.
void AdClient::AnswerLoad(bool& ready, AdResultCallback onResult) {
    if (!Answering()) return;
    // The result is fixed at request time, so a later SetMode does not alter an answer already
    // waiting.
    AdResult result = Outcome(mode_, "No fill", 3);
    Answer(kResponseSeconds, [&ready, result, onResult = std::move(onResult)](World& world) {
        ready = result.success;
        if (onResult) onResult(world, result);
    });
}

void AdClient::LoadBanner(AdResultCallback onResult) { AnswerLoad(bannerReady_, std::move(onResult)); }

void AdClient::LoadInterstitial(AdResultCallback onResult) { AnswerLoad(interstitialReady_, std::move(onResult)); }

void AdClient::ShowBanner(AdCallback onShown) {
    if (!Answering() || !bannerReady_) return;
    bannerShown_ = Answer(0, [onShown = std::move(onShown)](World& world) {
        if (onShown) onShown(world);
    });
}

void AdClient::ShowInterstitial(AdCallback onClosed) {
    if (!Answering() || !interstitialReady_ || interstitialShowing_) return;
    // Closing is scheduled before the flags change: if the queue refuses it, the ad stays ready
    // instead of showing with no call left to end it.
    bool closing = Answer(kInterstitialSeconds, [this, onClosed = std::move(onClosed)](World& world) {
        interstitialShowing_ = false;
        if (onClosed) onClosed(world);
    });
    if (!closing) return;
    interstitialReady_ = false;
    interstitialShowing_ = true;
}

void AdClient::Detach() {
    answers_.Detach();
    // The queued close call has just been dropped, so the flags are cleared here.
    bannerShown_ = false;
    interstitialShowing_ = false;
}

}  // namespace holdout
