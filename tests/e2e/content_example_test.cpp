// The worked example of content/README.md's "Making content", step by step: a copy of the
// content with the example's files and its arena added passes the content check, and the bot
// plays a Survival match on that arena through to the results screen, killing crawlers.
#include <gtest/gtest.h>

#include <filesystem>

#include "content_copy.h"
#include "holdout_process.h"

namespace holdout::test {
namespace {

// Points a kill of each kind gives (the templates' aiScores), and a headshot.
constexpr int kWalkerPoints = 25;
constexpr int kCrawlerPoints = 40;
constexpr int kHeadshotPoints = 5;

TEST(ContentExample, TheCrawlerPitPlaysFromACopyOfTheContent) {
    ContentCopy copy;
    std::filesystem::copy(copy.File("examples/crawlers"), copy.Dir(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    copy.Edit("build.json", [](nlohmann::json& build) { build["scenes"].push_back("CrawlerPit"); });

    HoldoutRun check = RunHoldout({"check-content", copy.Dir()});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_EQ(check.out, copy.Dir() + ": no problems\n");

    TempDir data;
    HoldoutRun match = RunHoldout({"sim", "--content", copy.Dir(), "--scene", "CrawlerPit", "--bot", "--seed", "2",
                                   "--seconds", "900", "--until-scene", "ResultsScene", "--data-dir", data.Path()});
    ASSERT_EQ(match.status, 0) << match.err;
    const nlohmann::json summary = match.Json();
    EXPECT_EQ(summary["scene"], "ResultsScene");
    const nlohmann::json& records = summary["records"];
    const int kills = records.value("K", 0), headshots = records.value("HS", 0), score = records.value("Scores", 0);
    ASSERT_GT(kills, 0) << records.dump();
    // Its enemies are walkers and crawlers (a crawler is never headshot): the score tells them apart.
    const int killPoints = score - kHeadshotPoints * headshots - kWalkerPoints * kills;
    EXPECT_EQ(killPoints % (kCrawlerPoints - kWalkerPoints), 0) << records.dump();
    const int crawlers = killPoints / (kCrawlerPoints - kWalkerPoints);
    EXPECT_GT(crawlers, 0) << records.dump();
    EXPECT_LE(crawlers, kills) << records.dump();
}

}  // namespace
}  // namespace holdout::test
