/*
 * Checks how RecordStore opens a records file that is damaged, foreign, empty or out of reach. The
 * helpers build such files with plain streams and the SQLite C API, and the tests open a store on
 * them, then compare the log line, the files left in the folder and the records the store answers
 * with. In the tests that compare moved files, the bytes are read before the store opens, since
 * opening may move them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "platform/core/log.h"
#include "platform/store/record_store.h"
#include "store/temp_folder.h"

namespace holdout::test {
namespace {

// The seed is fixed and the generator starts anew on each call, so the bytes are the same in each
// run, and RandomBytes(300) equals the first 300 bytes of RandomBytes(3000).
std::string RandomBytes(size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A missing file gives an empty string, just as an empty file does; the tests lean on this to
// compare logs in cases that have none.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ASSERT_EQ returns from this helper alone, not from the calling test. The SQL is checked with
// EXPECT_EQ so that the connection is still closed when it fails.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

constexpr const char* kRecordsTable =
    "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value NOT NULL); PRAGMA user_version = 1;";

// Leaves beside path the write-ahead log of another database: made by setup, checkpointed,
// then holding what change wrote. The other database itself is gone.
void PutForeignLog(const std::string& path, const std::string& setup, const char* change) {
    const std::string other = path + ".other";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode = WAL; " + setup).c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // Truncating the log moves what setup wrote into the other database, so the log copied below
    // holds just the pages written by change.
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, change, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Copied while the connection is open: closing the last connection to a database checkpoints
    // its log and deletes it.
    std::filesystem::copy_file(other + "-wal", path + "-wal", std::filesystem::copy_options::overwrite_existing);
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(other + suffix);
}

// Enough records to fill a few pages, in one transaction.
std::string Rows(int count) {
    std::string sql = "BEGIN;";
    // Record i has the number in its key as its value, so key17 holds 17 and a reader can work out
    // what to expect.
    for (int i = 0; i < count; ++i) {
        sql += "INSERT INTO records VALUES ('key" + std::to_string(i) + "', " + std::to_string(i) + ");";
    }
    return sql + "COMMIT;";
}

// records.db.broken-YYYYMMDD-HHMMSS, perhaps with a -N after it.
bool IsTimestampedName(const std::string& name) {
    const std::string prefix = "records.db.broken-";
    if (!name.starts_with(prefix)) return false;
    // The stamp is 8 digits, a dash and 6 digits: 15 characters with the dash at index 8. A name
    // that ends early gives a shorter substr, which the size check turns down before index 8 is
    // read.
    const std::string stamp = name.substr(prefix.size(), 15);
    if (stamp.size() != 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < stamp.size(); ++i) {
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    }
    return name.size() == prefix.size() + 15 || name[prefix.size() + 15] == '-';
}

// The moved-aside databases in folder, without their -wal and -shm companions.
std::vector<std::string> BrokenFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename();
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.find(".broken-") != std::string::npos && !companion) names.push_back(name);
    }
    return names;
}

TEST(RecordStoreRecovery, UnusableFilesAreMovedAsideAndAFreshStoreTakesOver) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.File("records.db");
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"random bytes", [&] { WriteFile(path, RandomBytes(5000)); }},
        {"random bytes with a log beside",
         [&] {
             WriteFile(path, RandomBytes(3000));
             WriteFile(path + "-wal", RandomBytes(300));
         }},
        {"another program's database", [&] { MakeDatabase(path, "CREATE TABLE scores (name TEXT, points INTEGER);"); }},
        {"records of another layout",
         [&] { MakeDatabase(path, "CREATE TABLE records (name TEXT, score INTEGER); PRAGMA user_version = 1;"); }},
        {"a newer layout",
         [&] { MakeDatabase(path, "CREATE TABLE records (key TEXT PRIMARY KEY, value); PRAGMA user_version = 99;"); }},
        // SQLite would replay a log it finds into whatever file it sits beside, and closing would
        // write it there for good: the file kept aside must be the one that was there.
        {"records spoilt by a miscount, with a log of another database beside them",
         [&] {
             MakeDatabase(path, (std::string(kRecordsTable) + Rows(300)).c_str());
             // Opening for both reading and writing keeps the contents; an output stream alone
             // would truncate the file.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // With 4096-byte pages, page 2 starts at offset 4096, and byte 7 of its b-tree header
             // counts the fragmented free bytes, so offset 4103 is overwritten.
             file.seekp(4096 + 7);
             file.put(12);
             file.close();
             PutForeignLog(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                           "UPDATE scores SET points = 2;");
         }},
        {"records whose table page miscounts its free bytes",
         [&] {
             MakeDatabase(path, (std::string(kRecordsTable) + Rows(10)).c_str());
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             file.seekp(4096 + 7);  // page 2's count of fragmented bytes
             file.put(12);
         }},
    };
    // The folder is shared by all cases, so the files moved aside add up: one after the first
    // case, two after the second.
    size_t brokenSoFar = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        c.make();
        const std::string original = ReadFile(path);
        const std::string originalLog = ReadFile(path + "-wal");
        Log log;
        log.SetEcho(false);
        {
            RecordStore store(log, path);
            ASSERT_EQ(log.Lines().size(), 1u);
            const LogLine& line = log.Lines()[0];
            EXPECT_EQ(line.level, LogLevel::Warning);
            // The space after the path tells it apart from the moved file's name, which goes on
            // with ".broken-" at that point.
            EXPECT_NE(line.text.find(path + " "), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;  // SQLite's reports span lines

            // Several breaks within one second must not overwrite each other's files.
            std::vector<std::string> broken = BrokenFiles(folder.Path());
            ASSERT_EQ(broken.size(), ++brokenSoFar);
            const std::string moved = [&] {
                for (const std::string& name : broken) {
                    // The spaces on both sides demand the whole name: without them a name would
                    // also match a line that mentions the same name with -1 after it.
                    std::string mention = std::string(" ").append(folder.File(name)).append(" ");
                    if (line.text.find(mention) != std::string::npos) return name;
                }
                return std::string();
            }();
            ASSERT_FALSE(moved.empty()) << line.text;
            EXPECT_TRUE(IsTimestampedName(moved)) << moved;
            // Comparing inside EXPECT_TRUE keeps kilobytes of binary out of the failure message.
            EXPECT_TRUE(ReadFile(folder.File(moved)) == original) << "the moved file differs from the original";
            EXPECT_TRUE(ReadFile(folder.File(moved) + "-wal") == originalLog) << "the log was not moved with the file";

            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.GetInt("BestScores", 3), 3);
            EXPECT_FALSE(store.HasKey("records"));
            store.SetInt("BestScores", 40);
        }
        // The first store has been destroyed by now, so the 40 must come from the file. The log is
        // shared by both stores, and its count of 1 shows that reopening reported nothing.
        RecordStore reopened(log, path);
        EXPECT_EQ(reopened.GetInt("BestScores"), 40);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// A log from another database beside a good records file spoils the file only as read with
// it: the log alone is moved aside, and every record is kept.
TEST(RecordStoreRecovery, AStrayLogIsMovedAsideAndTheRecordsKept) {
    constexpr int kRows = 300;
    struct Case {
        const char* name;
        std::string setup;
        const char* change;
        const char* reason;  // as the line gives it
    } cases[] = {
        {"another database's log, which the file cannot be read with",
         "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
         "UPDATE scores SET points = 2;", "cannot be read (database disk image is malformed)"},
        {"another program's whole database in the log", "", "CREATE TABLE scores (name TEXT, points INTEGER);",
         "holds another program's tables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, so what another case moved aside can't be mistaken for this one's.
        TempFolder folder;
        ASSERT_TRUE(folder.Made());
        const std::string path = folder.File("records.db");
        MakeDatabase(path, (std::string(kRecordsTable) + Rows(kRows)).c_str());
        // Goes after MakeDatabase: a log already beside the file would be found by SQLite when
        // that helper opens it.
        PutForeignLog(path, c.setup, c.change);
        const std::string originalLog = ReadFile(path + "-wal");
        Log log;
        log.SetEcho(false);
        {
            RecordStore store(log, path);
            ASSERT_EQ(log.Lines().size(), 1u);
            const LogLine& line = log.Lines()[0];
            EXPECT_EQ(line.level, LogLevel::Warning);
            EXPECT_NE(line.text.find(path + " " + c.reason), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
            // BrokenFiles leaves out names ending in -wal, so the moved log doesn't count here;
            // the search below looks for it instead.
            EXPECT_TRUE(BrokenFiles(folder.Path()).empty()) << "the records file was moved aside";
            const std::string movedLog = [&] {
                for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
                    std::string name = entry.path().filename();
                    if (name.find(".broken-") != std::string::npos && name.ends_with("-wal")) return name;
                }
                return std::string();
            }();
            ASSERT_FALSE(movedLog.empty());
            EXPECT_NE(line.text.find(" " + folder.File(movedLog) + " "), std::string::npos) << line.text;
            EXPECT_TRUE(ReadFile(folder.File(movedLog)) == originalLog) << "the moved log differs from the original";

            EXPECT_TRUE(store.IsPersistent());
            EXPECT_EQ(store.All().size(), static_cast<size_t>(kRows));
            // No record holds -1, so a lost key can't pass as a stored value.
            for (int i = 0; i < kRows; ++i) ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), i);
            store.SetInt("BestScores", 40);
        }
        RecordStore reopened(log, path);
        EXPECT_EQ(reopened.GetInt("BestScores"), 40);
        EXPECT_EQ(reopened.GetInt("key" + std::to_string(kRows - 1)), kRows - 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(RecordStoreRecovery, AnEmptyFileIsAFreshStore) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    // SQLite takes a zero-length file as a new, empty database, so nothing is moved or logged.
    WriteFile(folder.File("records.db"), "");
    Log log;
    log.SetEcho(false);
    RecordStore store(log, folder.File("records.db"));
    store.SetInt("Level", 2);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(BrokenFiles(folder.Path()).empty());
}

TEST(RecordStoreRecovery, AnUnusableLocationFallsBackToMemory) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    // A regular file stands where the path needs a folder, so the database can be neither opened
    // nor created there.
    WriteFile(folder.File("not-a-folder"), "x");
    const std::string path = folder.File("not-a-folder/records.db");
    Log log;
    log.SetEcho(false);
    RecordStore store(log, path);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;

    EXPECT_EQ(store.GetFloat("AudioVolume", 1.0f), 1.0f);
    // The value can be read back from this store though nothing reaches the disk, and the log
    // stays at the one error: these calls don't report again.
    store.SetFloat("AudioVolume", 0.5f);
    EXPECT_EQ(store.GetFloat("AudioVolume", 1.0f), 0.5f);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace holdout::test
