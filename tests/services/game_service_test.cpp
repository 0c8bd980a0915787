/*
 * Drives the game-service client through whole worlds and SQLite files, checking both the answers
 * it gives and the records it keeps. A report returns without an answer and its callback runs
 * during the next World::Frame, so the tests report, run a frame and then read what Answers
 * collected. Persistence is checked by ending one GameRun and opening another on the same
 * ScratchFile, which has to outlive both. The remaining tests use a store in memory, or a path
 * that cannot be opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/services/game_service_client.h"
#include "platform/store/record_store.h"

namespace holdout::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// A records file of its own in /tmp, gone with its -wal and -shm companions afterwards.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name)
        : path_("/tmp/holdout_services_" + std::to_string(getpid()) + "_" + name + ".db") {
        // The process id keeps test processes running side by side apart, but ids are reused, so a
        // file left by a killed run is cleared before the test starts.
        Remove();
    }
    // Declare the ScratchFile before any world that opens it: locals are destroyed in reverse
    // order, so the connections are closed before the files go.
    ~ScratchFile() { Remove(); }
    const std::string& Path() const { return path_; }

private:
    void Remove() const {
        // The empty suffix is the database itself. Removing a file that is not there is no error
        // for std::filesystem::remove, so absent companions need no check.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
    }
    std::string path_;
};

// One run of the game: a world with its records store on the file.
struct GameRun {
    World world;
    // Borrowed: the world owns the client, so the pointer is good for as long as this GameRun.
    GameServiceClient* client;
    explicit GameRun(const std::string& path) {
        world.GetLog().SetEcho(false);
        // The client below is given no path, yet the tests find its records in this store's file
        // after a restart, so the store is put into the world first.
        world.Add(std::make_unique<RecordStore>(world.GetLog(), path));
        client = &world.Add<GameServiceClient>();
    }
};

// Every answer, with the frame it came in.
struct Answers {
    std::vector<std::pair<uint64_t, bool>> got;
    GameServiceClient::ReportCallback Record() {
        // The callback keeps a pointer to this Answers, which must stay alive and in place until
        // the last answer has come.
        return [this](World& w, bool success) { got.emplace_back(w.FrameCount(), success); };
    }
};

TEST(GameService, ReportsAreAnsweredInALaterFrameAndSurviveARestart) {
    ScratchFile file("restart");
    {
        GameRun run(file.Path());
        Answers answers;
        // Running a frame first makes the reports start from a world already under way; the
        // answers are then expected exactly one frame after askedFrame.
        run.world.Frame(kFrame);
        uint64_t askedFrame = run.world.FrameCount();
        run.client->ReportScore("survival", 40, answers.Record());
        run.client->ReportScore("survival", 95, answers.Record());
        run.client->ReportScore("defense", 12, answers.Record());
        run.client->ReportProgress("ach1", 100.0, answers.Record());
        run.client->ReportProgress("ach2", 50.0, answers.Record());
        EXPECT_TRUE(answers.got.empty());
        // The store writes to the same file between the reports and their answers, which shows
        // that the two users of the file do not shut each other out.
        run.world.Get<RecordStore>().SetInt("Scores", 95);
        run.world.Frame(kFrame);
        ASSERT_EQ(answers.got.size(), 5u);
        for (auto [frame, success] : answers.got) {
            EXPECT_EQ(frame, askedFrame + 1);
            EXPECT_TRUE(success);
        }
    }
    // The first run ended with the block above, so what this one reads can only have come from the
    // file.
    GameRun again(file.Path());
    Answers answers;
    // Below the stored best of 95: the score is still added as an entry, while the best stays
    // where it was.
    again.client->ReportScore("survival", 70, answers.Record());
    again.client->ReportProgress("ach2", 30.0, answers.Record());  // lower: kept at 50
    again.world.Frame(kFrame);

    GameServiceRecords records = again.client->ReadAll();
    ASSERT_EQ(records.leaderboards.size(), 2u);
    // Leaderboards come sorted by id, not by first report: "survival" was reported first but is
    // second here.
    const Leaderboard& defense = records.leaderboards[0];
    const Leaderboard& survival = records.leaderboards[1];
    EXPECT_EQ(defense.id, "defense");
    EXPECT_EQ(defense.best, 12);
    EXPECT_EQ(survival.id, "survival");
    EXPECT_EQ(survival.best, 95);
    std::vector<int64_t> scores;
    for (const LeaderboardEntry& e : survival.entries) {
        scores.push_back(e.score);
        EXPECT_GT(e.reportedAt, 1'600'000'000);
    }
    // Entries keep the order of reporting across both runs, neither sorted nor reduced to the
    // best: 40 and 95 from the first, 70 from the second.
    EXPECT_THAT(scores, ::testing::ElementsAre(40, 95, 70));
    ASSERT_EQ(records.achievements.size(), 2u);
    EXPECT_EQ(records.achievements[0].id, "ach1");
    EXPECT_EQ(records.achievements[0].progress, 100.0);
    EXPECT_EQ(records.achievements[1].progress, 50.0);

    const RecordStore& store = again.world.Get<RecordStore>();
    EXPECT_TRUE(store.IsPersistent()) << "the records file must still be the store's own";
    EXPECT_EQ(store.GetInt("Scores"), 95);
    EXPECT_EQ(again.world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

TEST(GameService, RefusedReportsFailInALaterFrameAndStoreNothing) {
    struct Case {
        const char* what;
        bool signedIn;
        std::string id;
        // Also chooses the call under test: a value goes to ReportProgress, none to ReportScore.
        std::optional<double> progress;  // none: a score report
    };
    // Each case breaks one rule and is otherwise acceptable, so a refusal points at that rule.
    // 100.0 is a valid progress and 100.5 is just past it. NaN needs its own case because it
    // compares false with both bounds, so a check for "below 0 or above 100" alone would let it
    // through.
    const Case cases[] = {
        {"signed-out score", false, "survival", std::nullopt},
        {"signed-out achievement", false, "ach1", 100.0},
        {"empty leaderboard", true, "", std::nullopt},
        {"empty achievement", true, "", 100.0},
        {"progress below 0", true, "ach1", -1.0},
        {"progress above 100", true, "ach1", 100.5},
        {"progress NaN", true, "ach1", std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        world.GetLog().SetEcho(false);
        // Without a path the store is in memory, so no case can see records of the one before.
        world.Add<RecordStore>();
        auto& client = world.Add<GameServiceClient>();
        client.SetSignedIn(c.signedIn);
        EXPECT_EQ(client.IsSignedIn(), c.signedIn);
        Answers answers;
        if (c.progress) {
            client.ReportProgress(c.id, *c.progress, answers.Record());
        } else {
            client.ReportScore(c.id, 25, answers.Record());
        }
        EXPECT_TRUE(answers.got.empty());
        world.Frame(kFrame);
        // A refusal is still answered, exactly once and no sooner than a success would be; a
        // caller waiting for its callback is not left hanging.
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_FALSE(answers.got[0].second);
        GameServiceRecords records = client.ReadAll();
        EXPECT_TRUE(records.leaderboards.empty());
        EXPECT_TRUE(records.achievements.empty());
    }
}

TEST(GameService, AnUnusableFileFallsBackToMemoryWithAWarning) {
    World world;
    world.GetLog().SetEcho(false);
    // SQLite does not create missing folders, so this path cannot be opened. The world has no
    // RecordStore here; the client works from the path it is handed.
    auto& client = world.Add(
        std::make_unique<GameServiceClient>(world, "/tmp/holdout_services_no_such_folder/records.db"));
    // The warning comes from construction, before anything is reported.
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 1);
    Answers answers;
    client.ReportScore("survival", 5, answers.Record());
    world.Frame(kFrame);
    ASSERT_EQ(answers.got.size(), 1u);
    EXPECT_TRUE(answers.got[0].second);
    ASSERT_EQ(client.ReadAll().leaderboards.size(), 1u);
}

// Another program holds the file's write lock as the run starts, before the service has made
// its tables there: memory stands in until the lock is gone, and what it kept then goes into the
// file with what comes after.
TEST(GameService, AFileLockedAtTheStartIsUsedOnceItIsFree) {
    ScratchFile file("locked");
    {
        Log quiet;
        quiet.SetEcho(false);
        // The temporary store is destroyed at the end of this statement, which closes its
        // connection. It leaves behind the records table that the UPDATE below needs.
        RecordStore(quiet, file.Path()).SetInt("Scores", 1);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.Path().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The new value 2
    // stays invisible to other connections until the COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE records SET value = 2;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        GameRun run(file.Path());
        ASSERT_EQ(run.world.GetLog().CountAtLeast(LogLevel::Warning), 1);
        EXPECT_NE(run.world.GetLog().Lines().back().text.find("until it is free"), std::string::npos)
            << run.world.GetLog().Lines().back().text;
        Answers answers;
        run.client->ReportScore("survival", 40, answers.Record());  // still locked
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        // The first report to find the file free: the 40 held in memory has to go in ahead of this
        // 95.
        run.client->ReportScore("survival", 95, answers.Record());
        run.client->ReportProgress("ach1", 100.0, answers.Record());
        run.world.Frame(kFrame);
        ASSERT_EQ(answers.got.size(), 3u);
        for (auto [frame, success] : answers.got) EXPECT_TRUE(success);
        // Still the one warning from the start: moving from memory to the file adds none.
        EXPECT_EQ(run.world.GetLog().CountAtLeast(LogLevel::Warning), 1);
    }
    sqlite3_close(other);

    GameRun again(file.Path());
    GameServiceRecords records = again.client->ReadAll();
    ASSERT_EQ(records.leaderboards.size(), 1u);
    std::vector<int64_t> scores;
    for (const LeaderboardEntry& e : records.leaderboards[0].entries) scores.push_back(e.score);
    // Both scores in their order of reporting, so the one kept in memory was neither lost nor
    // added twice.
    EXPECT_THAT(scores, ::testing::ElementsAre(40, 95));
    ASSERT_EQ(records.achievements.size(), 1u);
    // The other program's committed value, not the 1 from before: the catching up left the store's
    // table alone.
    EXPECT_EQ(again.world.Get<RecordStore>().GetInt("Scores"), 2);
    EXPECT_EQ(again.world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace holdout::test
