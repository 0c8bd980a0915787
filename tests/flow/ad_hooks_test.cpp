/*
 * Checks the static ad hooks against the local ad service, mostly through the lines they log.
 * InitAds comes first, LoadAd must succeed before an ad can be shown, and the answers arrive in
 * later frames, so the tests let frames run between calls. The service's mode decides whether
 * requests succeed or fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/my_admob_script.h"
#include "platform/core/world.h"
#include "platform/services/ad_service.h"

namespace holdout::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60;

struct AdHooks : ::testing::Test {
    World world;
    // Declared after world, which must exist before the service can be added to it.
    AdService& ads = world.Add<AdService>();

    AdHooks() { world.GetLog().SetEcho(false); }
    void Start(AdMode mode) {
        // The mode is set before the initialisation request, so that its answer already follows
        // it.
        ads.SetMode(mode);
        MyAdmobScript::InitAds(world);
    }
    void Run(double seconds) {
        // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 1.5 s gives 90.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.Frame(kFrame);
    }
    // Every line logged since the last call.
    std::vector<std::string> NewLines() {
        std::vector<std::string> lines;
        // seen_ keeps its place between calls, so calling this and dropping the result discards
        // the lines so far.
        const auto& all = world.GetLog().Lines();
        for (; seen_ < all.size(); ++seen_) lines.push_back(all[seen_].text);
        return lines;
    }
    // Dereferences the static client without a check, so call Start first.
    AdClient& Client() { return *MyAdmobScript::client; }

private:
    size_t seen_ = 0;
};

TEST(AdHookLines, AnswersLogTheirLinesOnALaterFrame) {
    struct Case {
        AdMode mode;
        std::vector<std::string> initLines, loadLines;
    };
    const Case cases[] = {
        {AdMode::Ok, {"Advertesment platfrom is ready to be used."}, {"Banner ad loaded", "NonRewardedAds loaded"}},
        // The initialisation shows the client's full message, the loads its short one.
        {AdMode::Fail,
         {"Failed to init Error code 2: Network unreachable (local ad client)"},
         {"Failed to load banner ads: No fill", "Failed to load NonRewardedAds: No fill"}},
    };
    for (const Case& c : cases) {
        // A world for each case, so the log holds that case's lines alone.
        World fresh;
        fresh.GetLog().SetEcho(false);
        fresh.Add<AdService>().SetMode(c.mode);
        MyAdmobScript::InitAds(fresh);
        EXPECT_TRUE(fresh.GetLog().Lines().empty()) << "answered inside the call";
        // A full second lets the initialisation answer before the load is requested, which fixes
        // the order of the lines compared below.
        for (int i = 0; i < 60; ++i) fresh.Frame(kFrame);
        MyAdmobScript::LoadAd();
        for (int i = 0; i < 60; ++i) fresh.Frame(kFrame);
        std::vector<std::string> lines;
        for (const LogLine& line : fresh.GetLog().Lines()) lines.push_back(line.text);
        std::vector<std::string> expected = c.initLines;
        expected.insert(expected.end(), c.loadLines.begin(), c.loadLines.end());
        // Compares the whole list in order, so an extra or repeated line fails too.
        EXPECT_THAT(lines, ElementsAreArray(expected));
    }
}

TEST_F(AdHooks, ShowingNeedsALoadedAdAndLogsWhenShownOrClosed) {
    Start(AdMode::Ok);
    Run(1);
    NewLines();
    // Nothing has been loaded yet, so neither call may show or log anything.
    MyAdmobScript::ShowAd();
    MyAdmobScript::ShowBanner();
    Run(2);
    EXPECT_THAT(NewLines(), IsEmpty());
    EXPECT_FALSE(Client().BannerShown());

    MyAdmobScript::LoadAd();
    Run(1);
    // Drops the two load lines, leaving only what showing produces.
    NewLines();
    MyAdmobScript::ShowBanner();
    MyAdmobScript::ShowAd();
    Run(0.5);
    // The banner logs as it is shown, while the interstitial logs only on closing, which happens
    // between 0.5 and 2 seconds after the call.
    EXPECT_THAT(NewLines(), ElementsAre("Banner"));
    EXPECT_TRUE(Client().BannerShown());
    Run(1.5);
    EXPECT_THAT(NewLines(), ElementsAre("Non Rewarded Ads closed"));

    MyAdmobScript::HideBanner();
    EXPECT_FALSE(Client().BannerShown());
    MyAdmobScript::ShowAd();  // the interstitial was used up
    Run(2);
    // Hiding the banner logs nothing either.
    EXPECT_THAT(NewLines(), IsEmpty());
}

TEST_F(AdHooks, HideBannerForwardsAlsoWhenNoBannerIsReady) {
    Start(AdMode::Ok);
    MyAdmobScript::LoadAd();
    Run(1);
    MyAdmobScript::ShowBanner();
    // Only the second load fails; the banner shown from the first stays on screen. Hiding must
    // therefore not depend on a banner being ready, or this one could not be removed.
    world.Get<AdService>().SetMode(AdMode::Fail);
    MyAdmobScript::LoadAd();
    Run(1);
    ASSERT_FALSE(Client().IsBannerReady()) << "the failed reload leaves no banner ready";
    ASSERT_TRUE(Client().BannerShown());
    MyAdmobScript::HideBanner();
    EXPECT_FALSE(Client().BannerShown());
}

TEST_F(AdHooks, EveryTitleVisitInitialisesAgain) {
    Start(AdMode::Ok);
    // Start has already initialised once, so two requests are pending and each logs its own line.
    MyAdmobScript::InitAds(world);
    Run(1);
    EXPECT_THAT(NewLines(), ElementsAre("Advertesment platfrom is ready to be used.",
                                        "Advertesment platfrom is ready to be used."));
}

}  // namespace
}  // namespace holdout::test
