// Records survive their writer being killed at any moment: while the file is first made, while
// a broken file is being replaced, and between writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/record_store.h"
#include "store/temp_folder.h"

namespace holdout::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxValues = 1000000;  // far more than a child gets to write before its kill
constexpr int kTrialsPerKind = 8;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The child: opens the store at path and sets "K0" = 0, "K1" = 1, ..., telling the parent
// through fd each value whose write has returned.
[[noreturn]] void WriteUntilKilled(const std::string& path, int fd) {
    Log log;
    log.SetEcho(false);
    RecordStore store(log, path);
    for (int i = 0; i < kMaxValues; ++i) {
        if (!store.SetInt("K" + std::to_string(i), i)) _exit(2);
        if (write(fd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(0);
}

struct Writer {
    pid_t pid = -1;
    int fd = -1;  // read end: the values the child saw written
};

Writer StartWriter(const std::string& path) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        WriteUntilKilled(path, ends[1]);
    }
    close(ends[1]);
    return {pid, ends[0]};
}

// Kills the writer; returns the last value it saw written, -1 for none.
int Kill(const Writer& writer) {
    kill(writer.pid, SIGKILL);
    int status = 0;
    waitpid(writer.pid, &status, 0);
    int last = -1, value = 0;
    while (read(writer.fd, &value, sizeof value) == sizeof value) last = value;
    close(writer.fd);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
    return last;
}

// How long a writer takes from its start to its first value written.
Clock::duration TimeToFirstValue(const TempFolder& folder, const std::string& startingFile) {
    const std::string path = folder.File("records.db");
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directory(folder.Path());
    if (!startingFile.empty()) std::ofstream(path, std::ios::binary) << startingFile;
    Clock::time_point start = Clock::now();
    Writer writer = StartWriter(path);
    int value = 0;
    bool wrote = read(writer.fd, &value, sizeof value) == sizeof value;
    Clock::duration taken = Clock::now() - start;
    Kill(writer);
    EXPECT_TRUE(wrote);
    return taken;
}

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

TEST(RecordStoreDurability, KilledWritersLoseNothingTheyCommitted) {
    TempFolder folder;
    ASSERT_TRUE(folder.Made());
    const std::string path = folder.File("records.db");
    std::mt19937 random(20240601);
    std::string broken(3000, '\0');
    for (char& byte : broken) byte = static_cast<char>(random());

    enum Kind { FirstWrite, Recovery, BetweenWrites };
    // The quickest of a few runs, so that a stall while measuring does not push every kill late.
    Clock::duration firstWrite = Clock::duration::max(), recovery = Clock::duration::max();
    for (int i = 0; i < 3; ++i) {
        firstWrite = std::min(firstWrite, TimeToFirstValue(folder, ""));
        recovery = std::min(recovery, TimeToFirstValue(folder, broken));
    }
    int killedBeforeAnyValue[3] = {};
    int valuesChecked = 0;
    for (int trial = 0; trial < 3 * kTrialsPerKind; ++trial) {
        const Kind kind = static_cast<Kind>(trial % 3);
        // Kills spread evenly, each at a random point of its own slice: over the time the first
        // value took, or over ten times that for kills between writes.
        const Clock::duration span = (kind == Recovery ? recovery : firstWrite) * (kind == BetweenWrites ? 10 : 1);
        const int slice = trial / 3;
        std::uniform_int_distribution<long long> within(0, 999);
        const auto delay = span * (slice * 1000 + within(random)) / (kTrialsPerKind * 1000);
        const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(delay).count();
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", kind " << kind << ", killed after " << microseconds
                                        << " us");
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        if (kind == Recovery) std::ofstream(path, std::ios::binary) << broken;

        Writer writer = StartWriter(path);
        ASSERT_GT(writer.pid, 0);
        std::this_thread::sleep_for(delay);
        const int last = Kill(writer);
        if (last < 0) ++killedBeforeAnyValue[kind];
        const bool stillBroken = kind == Recovery && ReadFile(path) == broken;

        Log log;
        log.SetEcho(false);
        {
            RecordStore store(log, path);
            ASSERT_TRUE(store.IsPersistent());
            // Only a broken file the writer had not yet moved aside is moved now; a file the
            // writer was making or writing is never taken for a broken one.
            EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), stillBroken ? 1 : 0)
                << (log.Lines().empty() ? "" : log.Lines().back().text);
            for (int i = 0; i <= last; ++i) {
                ASSERT_EQ(store.GetInt("K" + std::to_string(i), -1), i) << "value " << i << " of " << last;
            }
            valuesChecked += last + 1;
        }
        EXPECT_EQ(IntegrityCheck(path), "ok");
        if (kind == Recovery) {
            // The broken file is kept aside as it was.
            bool kept = false;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
                kept = kept || (entry.path().filename().string().find(".broken-") != std::string::npos &&
                                ReadFile(entry.path()) == broken);
            }
            EXPECT_TRUE(kept);
        }
    }
    // The kills did land where they were meant to, some before the first value was written.
    EXPECT_GT(killedBeforeAnyValue[FirstWrite], 0);
    EXPECT_GT(killedBeforeAnyValue[Recovery], 0);
    RecordProperty("trials", 3 * kTrialsPerKind);
    RecordProperty("values_checked", valuesChecked);
    RecordProperty("killed_before_first_value", killedBeforeAnyValue[FirstWrite] + killedBeforeAnyValue[Recovery]);
}

}  // namespace
}  // namespace holdout::test
