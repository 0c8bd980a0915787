/*
 * Steps a world holding the ad service frame by frame, and checks when a client answers, what is
 * ready and what is on screen. The fixture's Use sets the mode and fetches the client, the
 * recorders turn each callback into an entry in answers, and Run advances time. Requests only
 * queue work: their callbacks come while the world's frames run, so a test must run frames between
 * asking and checking. Two helper types ask for banners from a component's update and from a
 * system's frame start, to pin down the frame in which an answer falls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/services/ad_service.h"
#include "platform/ui/gui.h"

namespace holdout::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// When and with what an answer came.
struct Answer {
    uint64_t frame = 0;
    double time = 0;
    // Empty for answers to a show, whose callback carries no result.
    std::optional<AdResult> result;
};

// The client is null until Use has run. The recorders' callbacks write to this fixture's answers.
struct AdClients : ::testing::Test {
    World world;
    std::shared_ptr<AdClient> client;
    std::vector<Answer> answers;

    AdClients() { world.GetLog().SetEcho(false); }

    // Adds the ad service, so a test can add a system before it.
    void Use(AdMode mode) {
        world.Add<AdService>().SetMode(mode);
        client = AdService::GetClient(world, "local");
    }
    AdResultCallback RecordResult() {
        return [this](World& w, const AdResult& r) { answers.push_back({w.FrameCount(), w.UnscaledTime(), r}); };
    }
    AdCallback Record() {
        return [this](World& w) { answers.push_back({w.FrameCount(), w.UnscaledTime(), std::nullopt}); };
    }
    // Rounds to the nearest whole frame. As a float, kFrame is slightly over 1/60, so Run(1) would
    // come to 59 frames if the division were merely cut off; adding 0.5 makes it 60.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Frame(kFrame);
    }
};

TEST_F(AdClients, LoadsAnswerAfterTheDelayAndBecomeReadyOnlyThen) {
    Use(AdMode::Ok);
    world.Frame(kFrame);
    double askedAt = world.UnscaledTime();
    client->Initialize(RecordResult());
    client->LoadBanner(RecordResult());
    client->LoadInterstitial(RecordResult());
    EXPECT_TRUE(answers.empty());

    // Stops three frames short of the delay; the six frames run further down carry the clock past
    // it.
    Run(AdClient::kResponseSeconds - 0.05);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(client->IsBannerReady());
    EXPECT_FALSE(client->IsInterstitialReady());

    Run(0.1);
    ASSERT_EQ(answers.size(), 3u);
    for (const Answer& a : answers) {
        EXPECT_TRUE(a.result->success);
        // The small allowance covers rounding in the summed frame times.
        EXPECT_GE(a.time - askedAt, AdClient::kResponseSeconds - 1e-6);
    }
    EXPECT_TRUE(client->IsBannerReady());
    EXPECT_TRUE(client->IsInterstitialReady());
}

TEST_F(AdClients, FailModeAnswersEveryRequestWithAnErrorAndNothingGetsReady) {
    Use(AdMode::Fail);
    client->Initialize(RecordResult());
    client->LoadBanner(RecordResult());
    client->LoadInterstitial(RecordResult());
    Run(1);
    ASSERT_EQ(answers.size(), 3u);
    // Answers come in the order of the requests, so the first is Initialize's, which fails with a
    // different error from the two loads.
    EXPECT_EQ(answers[0].result->error.fullMessage, "Error code 2: Network unreachable (local ad client)");
    for (const Answer& a : {answers[1], answers[2]}) {
        EXPECT_FALSE(a.result->success);
        EXPECT_EQ(a.result->error.message, "No fill");
        EXPECT_EQ(a.result->error.fullMessage, "Error code 3: No fill (local ad client)");
    }
    EXPECT_FALSE(client->IsBannerReady());
    EXPECT_FALSE(client->IsInterstitialReady());
    client->ShowBanner(Record());
    client->ShowInterstitial(Record());
    Run(2);
    // Still the three from before: showing an ad that never loaded calls nothing back.
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(AdClients, OffModeNeverAnswersAndShowsNothing) {
    Use(AdMode::Off);
    client->Initialize(RecordResult());
    client->LoadBanner(RecordResult());
    client->LoadInterstitial(RecordResult());
    Run(3);
    // Nothing has loaded, so these shows must neither answer nor put anything on screen.
    client->ShowBanner(Record());
    client->ShowInterstitial(Record());
    Run(3);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(client->IsBannerReady());
    EXPECT_FALSE(client->BannerShown());
    EXPECT_FALSE(client->InterstitialShowing());
}

// Even an answer that owes no wait comes in a later frame than the request: asked from a
// component's hook, from inside another answer, or from a system whose frame start runs
// before the ad service's.
class BannerAsker : public Component {
public:
    std::shared_ptr<AdClient> client;
    std::vector<uint64_t>* shownFrames = nullptr;
    // Also marks that the banner was asked for: 0 means not yet, so Update asks just once.
    uint64_t askedFrame = 0;
    void Update() override {
        if (askedFrame || !client->IsBannerReady()) return;
        askedFrame = GetWorld().FrameCount();
        client->ShowBanner([this](World& w) { shownFrames->push_back(w.FrameCount()); });
    }
};

class EarlySystem : public System {
public:
    // Must be set before the first frame, since calling an empty std::function throws.
    std::function<void()> beginFrame;
    void BeginFrame() override { beginFrame(); }
};

TEST_F(AdClients, ShowAnswersComeInALaterFrameWhoeverAsks) {
    // Added before Use adds the ad service, so its frame start comes first.
    auto& early = world.Add(std::make_unique<EarlySystem>());
    Use(AdMode::Ok);
    std::vector<uint64_t> shownFrames;
    auto* asker = world.CreateObject("asker")->AddComponent<BannerAsker>();
    asker->client = client;
    asker->shownFrames = &shownFrames;
    uint64_t earlyFrame = 0;
    // In the load's frame L this runs before the load is answered and finds no banner ready. It
    // therefore asks in L + 1, ahead of the ad service's own turn in that frame, and its answer
    // must still wait until L + 2.
    early.beginFrame = [&] {
        if (earlyFrame || !client->IsBannerReady()) return;
        earlyFrame = world.FrameCount();
        client->ShowBanner([&](World& w) { shownFrames.push_back(w.FrameCount()); });
    };

    uint64_t loadedFrame = 0;
    client->LoadBanner([&](World& w, const AdResult&) {
        loadedFrame = w.FrameCount();
        client->ShowBanner([&](World& w2) { shownFrames.push_back(w2.FrameCount()); });
    });
    Run(1);
    ASSERT_NE(loadedFrame, 0u);
    // The component's Update comes after the load's answer within the same frame, so it sees the
    // banner ready at once.
    ASSERT_EQ(asker->askedFrame, loadedFrame);
    ASSERT_EQ(earlyFrame, loadedFrame + 1);
    // Inside the load's answer and from Update, both in the load's frame; then the early system.
    EXPECT_THAT(shownFrames, ::testing::ElementsAre(loadedFrame + 1, loadedFrame + 1, loadedFrame + 2));
    EXPECT_TRUE(client->BannerShown());
}

TEST_F(AdClients, BannerAndInterstitialKeepTheirScreenState) {
    Use(AdMode::Ok);
    client->ShowBanner(Record());
    client->ShowInterstitial(Record());
    Run(1);
    EXPECT_TRUE(answers.empty()) << "nothing to show before a load";
    EXPECT_FALSE(client->BannerShown());

    // A null callback is accepted by loads and shows alike: the work is done and nobody is told.
    client->LoadBanner(nullptr);
    client->LoadInterstitial(nullptr);
    Run(1);
    client->ShowBanner(nullptr);
    // The screen state changes inside the call; only the callback waits for a later frame.
    EXPECT_TRUE(client->BannerShown());
    client->HideBanner();
    EXPECT_FALSE(client->BannerShown());
    EXPECT_TRUE(client->IsBannerReady()) << "a hidden banner can be shown again";

    client->ShowInterstitial(Record());
    EXPECT_TRUE(client->InterstitialShowing());
    EXPECT_FALSE(client->IsInterstitialReady()) << "showing uses the ad up";
    // The ad is already used up, so this second show is ignored and its callback never comes.
    client->ShowInterstitial(Record());
    // The interstitial's callback marks its closing, not its opening, so there is no answer while
    // it is still up.
    Run(AdClient::kInterstitialSeconds - 0.1);
    EXPECT_TRUE(client->InterstitialShowing());
    EXPECT_TRUE(answers.empty());
    Run(0.2);
    EXPECT_FALSE(client->InterstitialShowing());
    EXPECT_EQ(answers.size(), 1u) << "one close for one show";
}

// The house card is drawn in the GUI pass of the frame that shows it, while it shows.
TEST_F(AdClients, CardsShowInTheGuiPassWhileTheirAdShows) {
    Gui& gui = world.Add<Gui>();
    gui.SetScreenSize(1280, 720);
    Use(AdMode::Ok);
    client->LoadBanner(nullptr);
    client->LoadInterstitial(nullptr);
    Run(1);
    // Loading alone draws nothing.
    EXPECT_TRUE(gui.PanelDraws().empty());
    auto labels = [&] {
        std::vector<std::string> texts;
        for (const GuiLabelDraw& label : gui.LabelDraws()) texts.push_back(label.text);
        return texts;
    };

    client->ShowBanner(nullptr);
    world.Frame(kFrame);
    ASSERT_EQ(gui.PanelDraws().size(), 1u);
    // (1280 - 468) / 2 = 406 from the left, and 650 + 60 = 710 leaves 10 below the card.
    EXPECT_EQ(gui.PanelDraws()[0].rect, (ScreenRect{406, 650, 468, 60})) << "centred along the bottom";
    EXPECT_THAT(labels(), ::testing::ElementsAre("AD  local"));

    client->ShowInterstitial(nullptr);  // over the banner while it shows
    world.Frame(kFrame);
    // The dimmed screen and the interstitial's card; the banner's card is left out though the
    // banner was not hidden.
    ASSERT_EQ(gui.PanelDraws().size(), 2u);
    EXPECT_EQ(gui.PanelDraws()[0].rect, gui.FullScreen()) << "the screen dimmed";
    EXPECT_THAT(labels(), ::testing::ElementsAre("ADVERTISEMENT", "HOLDOUT", "local"));

    Run(AdClient::kInterstitialSeconds + 0.1);
    EXPECT_THAT(labels(), ::testing::ElementsAre("AD  local")) << "closed, the banner is back";
    client->HideBanner();
    world.Frame(kFrame);
    EXPECT_TRUE(gui.PanelDraws().empty());
    EXPECT_TRUE(gui.LabelDraws().empty());
}

TEST_F(AdClients, LoadsGoOnWhileTheGameIsPaused) {
    Use(AdMode::Ok);
    // Game time stands still from here, so the load can only be timed by the unscaled clock.
    world.SetTimeScale(0);
    client->LoadBanner(RecordResult());
    Run(1);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(client->IsBannerReady());
}

class OneScene : public SceneSource {
public:
    std::vector<std::string> names{"Arena"};
    const std::vector<std::string>& SceneNames() const override { return names; }
    // Reports success without creating anything, so loading the scene leaves it empty.
    bool BuildScene(World&, const std::string&) override { return true; }
};

TEST_F(AdClients, OneClientPerWorldThatSurvivesSceneLoads) {
    OneScene scenes;
    world.SetSceneSource(&scenes);
    Use(AdMode::Ok);
    client->LoadBanner(RecordResult());
    // The banner's load is still waiting when the scene changes, and must be answered exactly once
    // all the same.
    world.LoadScene("Arena");
    Run(1);
    EXPECT_EQ(AdService::GetClient(world, "local"), client);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(client->IsBannerReady());
}

TEST_F(AdClients, ClientHeldPastItsWorldIsSilentAndSafe) {
    Use(AdMode::Ok);
    int answered = 0;
    std::shared_ptr<AdClient> kept;
    {
        World gone;
        gone.Add<AdService>();
        kept = AdService::GetClient(gone, "local");
        kept->LoadBanner([&](World&, const AdResult&) { ++answered; });
        // One frame is too short for the answer, so the world is destroyed with the load still
        // waiting.
        gone.Frame(kFrame);
    }
    // With its world gone, the client must drop new requests as well as the waiting one, without
    // calling back.
    kept->Initialize([&](World&, const AdResult&) { ++answered; });
    kept->LoadInterstitial([&](World&, const AdResult&) { ++answered; });
    kept->ShowBanner([&](World&) { ++answered; });
    world.Frame(1);
    EXPECT_EQ(answered, 0);
    EXPECT_FALSE(kept->IsBannerReady());
    // kept still holds the old client, so the new one cannot happen to have the same address.
    EXPECT_NE(AdService::GetClient(world, "local"), kept) << "a new world has its own client";
}

TEST_F(AdClients, AFloodOfRequestsIsCappedWithAWarning) {
    Use(AdMode::Ok);
    // Repeated loads are not merged: each takes a place in the queue and gets its own answer. The
    // ten beyond the capacity are dropped with one warning each and never answered.
    for (size_t i = 0; i < DeferredCalls::kCapacity + 10; ++i) client->LoadBanner(RecordResult());
    Run(1);
    EXPECT_EQ(answers.size(), DeferredCalls::kCapacity);
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 10);
    client->LoadBanner(RecordResult());
    Run(1);
    EXPECT_EQ(answers.size(), DeferredCalls::kCapacity + 1) << "room again once answered";
}

TEST(AdModes, ParseTheCommandLineNames) {
    EXPECT_EQ(AdModeFromName("ok"), AdMode::Ok);
    EXPECT_EQ(AdModeFromName("fail"), AdMode::Fail);
    EXPECT_EQ(AdModeFromName("off"), AdMode::Off);
    // Names must match in case, and an unknown one gives no mode rather than a default.
    EXPECT_EQ(AdModeFromName("OK"), std::nullopt);
    EXPECT_EQ(AdModeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace holdout::test
