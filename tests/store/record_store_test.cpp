/*
 * Checks that RecordStore gives back exactly what was set, both in the same run and after
 * reopening, and that a run goes on when its file cannot be written. A typical test writes through
 * one store, lets its scope end so that the file is closed, and opens a second store on the same
 * path, with the fixture's log counting across both. On a file, a setter's result tells whether
 * the value was saved, while the getters give the run's newest value even when it was not. Cases
 * that need fewer rights, a tiny file system or a sudden death run in a child process and are
 * judged by its exit status.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/record_store.h"
#include "store/full_disk.h"
#include "store/temp_folder.h"
#include "unprivileged.h"

namespace holdout::test {
namespace {

// "i0", "f3", ...: one key per case.
std::string CaseKey(char kind, size_t i) {
    std::string key(1, kind);
    return key.append(std::to_string(i));
}

class RecordStoreFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that was never made.
        ASSERT_TRUE(folder.Made());
        log.SetEcho(false);
    }
    std::string Path() const { return folder.File("records.db"); }
    // The message is built only when the check fails, and then the log has at least one line, so
    // front() is never called on an empty log.
    void ExpectQuietLog() const { EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0) << log.Lines().front().text; }

    TempFolder folder;
    // Shared by the stores a test opens one after another, so the counts add up over the whole
    // test and are not per store.
    Log log;
};

TEST(RecordStore, AbsentKeysReadTheirDefaultsInMemory) {
    World world;
    RecordStore& store = world.Add<RecordStore>();
    EXPECT_FALSE(store.IsPersistent());
    // Having no path is a normal way to use the store, not a failure, so nothing is logged, unlike
    // a file that cannot be written.
    EXPECT_TRUE(world.GetLog().Lines().empty());
    EXPECT_EQ(store.GetInt("Mode"), 0);
    EXPECT_EQ(store.GetInt("Level", 7), 7);
    EXPECT_EQ(store.GetFloat("AudioVolume", 1.0f), 1.0f);
    EXPECT_EQ(store.GetFloat("RotateSpeed", 12.0f), 12.0f);
    EXPECT_FALSE(store.HasKey("Mode"));
    EXPECT_TRUE(store.All().empty());

    store.SetInt("Mode", 1);
    EXPECT_EQ(world.Get<RecordStore>().GetInt("Mode"), 1);
    EXPECT_EQ(world.GetLog().CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(RecordStoreFile, ValuesRoundTripExactlyAndSurviveReopening) {
    const int ints[] = {0, 1, -1, 1234567, INT_MIN, INT_MAX};
    // Values that a detour through decimal text or a careless conversion would spoil: 0.1f has no
    // exact binary form, -0.0f can lose its sign, and the denormal can be flushed to zero. NaN is
    // missing because the store refuses it, as the next test shows.
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f,
                            12.0f,
                            0.333333343f,
                            -2.5e-7f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    // Run against the writing store and then the reopened one. The default 99 is not among the
    // values, so an absent key cannot pass for a stored one.
    auto check = [&](const RecordStore& store) {
        for (size_t i = 0; i < std::size(ints); ++i) {
            EXPECT_EQ(store.GetInt(CaseKey('i', i), 99), ints[i]) << i;
        }
        for (size_t i = 0; i < std::size(floats); ++i) {
            float read = store.GetFloat(CaseKey('f', i), 99);
            // Compared as bits because == takes -0.0f and 0.0f for equal, which would hide a lost
            // sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(floats[i])) << i << ": " << read;
        }
    };
    {
        RecordStore store(log, Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.Path(), Path());
        for (size_t i = 0; i < std::size(ints); ++i) store.SetInt(CaseKey('i', i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat(CaseKey('f', i), floats[i]);
        check(store);
    }
    RecordStore reopened(log, Path());
    check(reopened);
    // 6 ints and 10 floats make 16 records; a stray or doubled key would show here.
    EXPECT_EQ(reopened.All().size(), std::size(ints) + std::size(floats));
    ExpectQuietLog();
}

TEST_F(RecordStoreFile, AKeyHoldsOneTypeAndTheOtherTypeReadsAsAbsent) {
    {
        RecordStore store(log, Path());
        store.SetInt("Scores", 5);
        // The stored 5 is not converted to 5.0f: a read of the other type gets the caller's
        // default.
        EXPECT_EQ(store.GetFloat("Scores", 2.5f), 2.5f);
        store.SetFloat("Scores", 1.0f);  // integral, yet stays a float
        store.SetFloat("AudioVolume", 0.5f);
        store.SetInt("AudioVolume", 3);
        store.SetInt("BestK", 4);
    }
    RecordStore store(log, Path());
    // The later SetFloat replaced the int 5 altogether, so the int read gets its default 9.
    // AudioVolume went the other way, from float to int.
    EXPECT_EQ(store.GetInt("Scores", 9), 9);
    EXPECT_EQ(store.GetFloat("Scores", 9), 1.0f);
    EXPECT_EQ(store.GetFloat("AudioVolume", 9), 9);
    EXPECT_EQ(store.GetInt("AudioVolume", 9), 3);
    // HasKey looks at the key alone, whichever type it holds.
    EXPECT_TRUE(store.HasKey("Scores"));
    EXPECT_TRUE(store.HasKey("AudioVolume"));

    std::vector<RecordStore::Record> all = store.All();
    // Five writes to three keys leave three records, since a change of type replaces the record
    // instead of adding one. They come sorted by key, not in the order written.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "AudioVolume");
    EXPECT_FALSE(all[0].isFloat);
    EXPECT_EQ(all[0].intValue, 3);
    EXPECT_EQ(all[1].key, "BestK");
    EXPECT_EQ(all[2].key, "Scores");
    EXPECT_TRUE(all[2].isFloat);
    EXPECT_EQ(all[2].floatValue, 1.0f);
    ExpectQuietLog();

    // NaN is turned away with a warning and the earlier 1.0f stays. SQLite itself would store a
    // NaN as NULL.
    store.SetFloat("Scores", std::nanf(""));
    EXPECT_EQ(store.GetFloat("Scores"), 1.0f);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

TEST_F(RecordStoreFile, WritesSurviveTheProcessBeingKilled) {
    // The store is opened after the fork, in the child alone, because an SQLite connection must
    // not be carried across a fork.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        RecordStore store(log, Path());
        store.SetInt("BestScores", 4321);
        store.SetFloat("RotateSpeed", 7.25f);
        // SIGKILL cannot be caught, so no destructor runs and the store has no chance to tidy up
        // or write anything late.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died of the kill: one that ended earlier in some other way would prove
    // nothing about the writes.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // The log is still there: the store never got to close and checkpoint.
    EXPECT_TRUE(std::filesystem::exists(Path() + "-wal"));

    // Opening the file makes SQLite recover the committed writes from the -wal file.
    RecordStore store(log, Path());
    EXPECT_EQ(store.GetInt("BestScores"), 4321);
    EXPECT_EQ(store.GetFloat("RotateSpeed"), 7.25f);
    ExpectQuietLog();
}

// The game-service client keeps its tables in the same file through its own connection.
TEST_F(RecordStoreFile, TheFileIsSharedWithAnotherConnection) {
    RecordStore store(log, Path());
    // Leaves this store open while the second connection writes, so two connections are on the
    // file at once.
    store.SetInt("K", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other,
                           "CREATE TABLE leaderboard (board TEXT, score INTEGER);"
                           "INSERT INTO leaderboard VALUES ('survival', 10);"
                           "INSERT INTO records VALUES ('HS', 2);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    store.SetInt("K", 2);
    // The row was added after this store opened the file, so the store must see other connections'
    // commits and not just what was there at the start.
    EXPECT_EQ(store.GetInt("HS"), 2);
    sqlite3_close(other);

    RecordStore reopened(log, Path());
    EXPECT_EQ(reopened.GetInt("K"), 2);
    EXPECT_EQ(reopened.GetInt("HS"), 2);
    ExpectQuietLog();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // The order of a directory_iterator is unspecified; sorting lets two listings be compared
    // directly.
    std::sort(names.begin(), names.end());
    return names;
}

// A read-only file is read, said once, and left exactly as it was, whether or not its folder
// can be written (SQLite would want to make a -shm file beside it).
TEST_F(RecordStoreFile, AReadOnlyFileIsReadAndLeftAsItWas) {
    // With 0755 another user can neither write the file nor add files beside it. With 0777
    // companion files could be made in the folder, and the test checks that none are left.
    for (auto folderMode : {std::filesystem::perms(0755), std::filesystem::perms(0777)}) {
        SCOPED_TRACE(testing::Message() << "folder mode " << std::oct << static_cast<int>(folderMode));
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        {
            // The store's scope ends before the modes change. Closing the last connection moves
            // the -wal contents into the database, so the file copied below holds both records.
            RecordStore store(log, Path());
            store.SetInt("BestScores", 4321);
            store.SetFloat("RotateSpeed", 7.25f);
        }
        std::filesystem::permissions(Path(), std::filesystem::perms(0444));
        std::filesystem::permissions(folder.Path(), folderMode);
        const std::string original = ReadFile(Path());
        const std::vector<std::string> names = FolderNames(folder.Path());

        // File modes do not hold root back, so the reading has to be done without root's rights
        // for the file to be read-only at all.
        int status = RunUnprivileged([&] {
            Log quiet;
            quiet.SetEcho(false);
            // Uses a log of its own so that the lines can be counted exactly, starting from none
            // in each round.
            RecordStore store(quiet, Path());
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("BestScores"), 4321);
            EXPECT_EQ(store.GetFloat("RotateSpeed"), 7.25f);
            ASSERT_EQ(quiet.Lines().size(), 1u);
            EXPECT_EQ(quiet.Lines()[0].level, LogLevel::Warning);
            const std::string& line = quiet.Lines()[0].text;
            EXPECT_NE(line.find(Path() + " cannot be written here"), std::string::npos) << line;
            EXPECT_NE(line.find("will not be kept"), std::string::npos) << line;

            // This run goes on with what it changes; nothing more is said.
            EXPECT_FALSE(store.SetInt("BestScores", 5000));
            // False means not saved, not rejected: the value is kept in memory over the file's
            // records for the rest of the run.
            EXPECT_FALSE(store.SetInt("K", 3));
            EXPECT_EQ(store.GetInt("BestScores"), 5000);
            // Two records from the file plus the new "K". BestScores is merged, not listed twice,
            // and shows the run's 5000 instead of the file's 4321.
            ASSERT_EQ(store.All().size(), 3u);
            EXPECT_EQ(store.All()[0].key, "BestScores");
            EXPECT_EQ(store.All()[0].intValue, 5000);
            EXPECT_EQ(quiet.Lines().size(), 1u);
        });
        if (status == kCannotDropRoot) GTEST_SKIP() << "cannot run as an unprivileged user";
        EXPECT_EQ(status, 0);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary file.
        EXPECT_TRUE(ReadFile(Path()) == original) << "the read-only file was changed";
        EXPECT_EQ(FolderNames(folder.Path()), names);
        std::filesystem::permissions(folder.Path(), std::filesystem::perms(0700));
    }
}

// A database limited to the pages it has: the next record that needs a page fails as on a
// full disk (SQLITE_FULL), while updates in place still fit.
int LimitToCurrentSize(sqlite3* db, const char**, const sqlite3_api_routines*) {
    // SQLite never lowers the limit below the pages already in use, so asking for 1 pins the
    // database at its present size.
    return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
}

TEST_F(RecordStoreFile, AFullDiskKeepsEveryEarlierValueLogsOneLineAndTheRunGoesOn) {
    {
        // This store has to come before the limit is set, as a new database held to a single page
        // would have no room for the table.
        RecordStore store(log, Path());
        store.SetInt("BestScores", 4321);
        store.SetFloat("AudioVolume", 0.5f);
    }
    // Every connection opened from here on is held to its file's size.
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(LimitToCurrentSize)), SQLITE_OK);
    // Counts the successful writes and so ends as the index of the first failed one: if it stops
    // at n, Level0 to Level(n-1) are in the file and Level(n) is not.
    int saved = 0;
    {
        RecordStore store(log, Path());
        ASSERT_TRUE(store.IsPersistent());
        ExpectQuietLog();
        while (saved < 10000 && store.SetInt("Level" + std::to_string(saved), saved)) ++saved;
        // The bound in the loop keeps a store that never fills from running forever; reaching it
        // means that the limit did not work.
        ASSERT_LT(saved, 10000) << "the store never filled up";
        ASSERT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
        EXPECT_NE(log.Lines().back().text.find("full"), std::string::npos) << log.Lines().back().text;
        EXPECT_FALSE(store.NotSavedReason().empty());

        // Failing again says nothing more; the run reads what it wrote, saved or not.
        const std::string unsaved = "Level" + std::to_string(saved);
        // A second failure on the same key: the value in memory moves on to -7, but the log stays
        // at one line.
        EXPECT_FALSE(store.SetInt(unsaved, -7));
        EXPECT_EQ(store.GetInt(unsaved), -7);
        EXPECT_EQ(store.GetInt("BestScores"), 4321);
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
        // A value that fits where it was is saved again.
        EXPECT_TRUE(store.SetInt("BestScores", 5000));
        // One successful write clears the reason, even though the key that found no room is still
        // absent from the file when it is reopened below.
        EXPECT_TRUE(store.NotSavedReason().empty());
    }
    // The extension applies to the whole process, so it is withdrawn before the next store opens;
    // otherwise that store and later tests would be limited too.
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(LimitToCurrentSize));

    RecordStore reopened(log, Path());
    EXPECT_EQ(reopened.GetInt("BestScores"), 5000);
    EXPECT_EQ(reopened.GetFloat("AudioVolume"), 0.5f);
    // The default -1 is never among the stored levels, so a missing key fails instead of reading
    // as 0.
    for (int i = 0; i < saved; ++i) ASSERT_EQ(reopened.GetInt("Level" + std::to_string(i), -1), i);
    EXPECT_FALSE(reopened.HasKey("Level" + std::to_string(saved)));
    // The one warning from the full run; reopening adds none.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
}

// A disk that filled up since the records were written: SQLite cannot even make the file's -shm
// there. The records are read as they are, and what this run changes is kept in memory, said in
// one line.
TEST_F(RecordStoreFile, OnAFullDiskTheRecordsAreReadAndTheRunsChangesKeptInMemory) {
    // The lambda runs in a forked child with the small file system mounted over the folder, so its
    // failures reach this test only as a non-zero status.
    int status = RunOnSmallDisk(folder.Path(), [](const std::string& disk) {
        const std::string path = disk + "/records.db";
        constexpr int kLevels = 20;
        {
            Log quiet;
            quiet.SetEcho(false);
            // Must be closed before FillUp: the close folds the -wal into the database and removes
            // the companion files, so the next store has to make a new -shm and finds no room.
            RecordStore store(quiet, path);
            ASSERT_TRUE(store.IsPersistent());
            store.SetInt("BestScores", 4321);
            store.SetFloat("AudioVolume", 0.5f);
            for (int i = 0; i < kLevels; ++i) store.SetInt("Level" + std::to_string(i), i);
        }
        FillUp(disk);
        Log log;
        log.SetEcho(false);
        RecordStore store(log, path);
        EXPECT_FALSE(store.IsPersistent());
        // Read-only is what tells this state from a plain store in memory, which is not persistent
        // either but would not have the file's records.
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.GetInt("BestScores"), 4321);
        EXPECT_EQ(store.GetFloat("AudioVolume"), 0.5f);
        // The 20 levels plus BestScores and AudioVolume, 22 in all.
        EXPECT_EQ(store.All().size(), kLevels + 2u);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find(path + " cannot be written here"), std::string::npos) << line;
        EXPECT_NE(line.find("will not be kept"), std::string::npos) << line;

        EXPECT_FALSE(store.SetInt("BestScores", 5000));
        EXPECT_EQ(store.GetInt("BestScores"), 5000);
        EXPECT_EQ(log.Lines().size(), 1u);
    });
    // A machine that does not permit the mount is skipped, while any other non-zero status counts
    // as a failure.
    if (status == kCannotMount) GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_EQ(status, 0);
}

// Another program's write transaction on the file, for as long as the test says.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // Needs the records table, so a store must have opened the file before. OR REPLACE matters
        // when a test takes the lock twice: the first lock's commit has already left an "Other"
        // row.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO records VALUES ('Other', 1);", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~WriteLock() {
        // Commits first, since closing with the transaction open would roll it back. If Release
        // was already called, this second COMMIT fails without effect.
        Release();
        sqlite3_close(db_);
    }
    void Release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

float StoredFloat(const std::string& path, const char* key) {
    Log quiet;
    quiet.SetEcho(false);
    // Reads through a fresh store, so it gives what is in the file and not what the tested store
    // holds in memory; -1 means absent. Its separate log leaves the fixture's counts alone.
    return RecordStore(quiet, path).GetFloat(key, -1);
}

TEST_F(RecordStoreFile, AWriteWaitsSecondsForAnotherProgramsLock) {
    RecordStore store(log, Path());
    store.SetFloat("RotateSpeed", 12);
    std::atomic<bool> locked = false;
    // The lock needs a thread of its own because the write below blocks the test's thread until
    // the lock is released.
    std::thread other([&] {
        WriteLock lock(Path());
        // Set only once the lock is held, so the write cannot slip in ahead of it.
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    });
    while (!locked) std::this_thread::yield();
    // Blocks until the other thread's WriteLock commits, for up to about 1.5 seconds, then
    // succeeds as if nothing had been in the way.
    EXPECT_TRUE(store.SetFloat("RotateSpeed", 20));
    other.join();
    EXPECT_EQ(StoredFloat(Path(), "RotateSpeed"), 20);
    ExpectQuietLog();
}

// A lock held past the wait: the value is kept in memory and saved by the next write that can
// be, or at the end of the run; one that never can be is named then.
TEST_F(RecordStoreFile, WritesLostToALockAreSavedOnceItIsGone) {
    RecordStore store(log, Path());
    store.SetFloat("RotateSpeed", 12);
    {
        WriteLock lock(Path());
        // The lock is held by this same thread, so no amount of waiting can free it, and the write
        // gives up when its wait runs out.
        EXPECT_FALSE(store.SetFloat("RotateSpeed", 20));
        EXPECT_EQ(store.GetFloat("RotateSpeed"), 20) << "the run goes on with it";
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("locked"), std::string::npos) << log.Lines()[0].text;
        // Tries the kept value once more. As this may be the last chance, the failure is logged as
        // an error that names the key.
        EXPECT_FALSE(store.SaveBeforeExit());
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[1].text.find("\"RotateSpeed\""), std::string::npos) << log.Lines()[1].text;
    }
    // The lock is gone, so this write takes the pending RotateSpeed along with "K".
    EXPECT_TRUE(store.SetInt("K", 3));
    EXPECT_EQ(StoredFloat(Path(), "RotateSpeed"), 20) << "saved with the next write";
    {
        WriteLock lock(Path());
        // Logged afresh, because the successful save in between ended the earlier trouble.
        EXPECT_FALSE(store.SetFloat("AudioVolume", 0.25f));
    }
    EXPECT_TRUE(store.SaveBeforeExit());
    EXPECT_EQ(StoredFloat(Path(), "AudioVolume"), 0.25f) << "saved at the end of the run";
    // The first write lost, the failed SaveBeforeExit and the second write lost; the successful
    // saves add nothing.
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 3);
}

}  // namespace
}  // namespace holdout::test
