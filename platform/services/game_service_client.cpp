#include "platform/services/game_service_client.h"

#include <chrono>

#include "platform/core/world.h"
#include "platform/services/game_service_database.h"
#include "platform/store/record_store.h"

namespace holdout {
namespace {

constexpr const char* kInMemory = ":memory:";

std::string RecordsPath(World& world) {
    const RecordStore& store = world.Get<RecordStore>();
    return store.IsPersistent() ? store.Path() : kInMemory;
}

int64_t UnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

GameServiceClient::GameServiceClient(World& world) : GameServiceClient(world, RecordsPath(world)) {}

GameServiceClient::GameServiceClient(World& world, const std::string& databasePath) : world_(world), answers_(world) {
    Open(databasePath);
}

GameServiceClient::~GameServiceClient() = default;

void GameServiceClient::Open(const std::string& databasePath) {
    // Opening is left to Database(), so this branch cannot fail.
    if (databasePath == kInMemory) {
        database_.reset();
        memoryPending_ = true;
        return;
    }
    std::string error;
    bool locked = false;
    database_ = GameServiceDatabase::Open(databasePath, error, locked);
    if (database_) return;
    if (locked) {
        lockedPath_ = databasePath;
        world_.GetLog().Warning("Game service: cannot use " + databasePath + " (" + error +
                                "); leaderboards and achievements are kept in memory until it is free again");
    } else {
        world_.GetLog().Warning("Game service: cannot use " + databasePath + " (" + error +
                                "); leaderboards and achievements are kept in memory for this run");
    }
    // Memory takes over in both cases; lockedPath_ alone decides whether the file is tried again.
    Open(kInMemory);
}

// memoryPending_ is cleared before the attempt, so a failed open is logged once and not retried;
// callers then get null.
GameServiceDatabase* GameServiceClient::Database() {
    if (memoryPending_) {
        memoryPending_ = false;
        std::string error;
        bool locked = false;
        database_ = GameServiceDatabase::Open(kInMemory, error, locked);
        if (!database_) world_.GetLog().Error("Game service: no database at all (" + error + "); reports will fail");
    }
    return database_.get();
}

// Tries the file again while lockedPath_ is set, and copies what memory kept into it before it
// takes over.
void GameServiceClient::ReopenIfLocked() {
    if (lockedPath_.empty()) return;
    std::string error;
    bool locked = false;
    std::unique_ptr<GameServiceDatabase> file = GameServiceDatabase::Open(lockedPath_, error, locked);
    if (!file) {
        if (!locked) lockedPath_.clear();  // no longer a lock: memory for the rest of the run
        return;
    }
    GameServiceRecords kept;
    // With no memory database there is nothing to copy and moved is true. Calling Database() also
    // clears memoryPending_; left set, it would make a later call put an empty memory database in
    // place of the file.
    bool moved = !Database() || database_->ReadAll(kept, error);
    for (const Leaderboard& board : kept.leaderboards) {
        for (const LeaderboardEntry& entry : board.entries) {
            // The first failure turns moved false and the && skips the writes after it, so error
            // keeps the cause. Scores keep the time they were first reported.
            moved = moved && file->AddScore(board.id, entry.score, entry.reportedAt, error);
        }
    }
    for (const AchievementProgress& achievement : kept.achievements) {
        // The higher value wins: 40 from memory against 70 in the file leaves 70.
        moved = moved && file->RaiseProgress(achievement.id, achievement.progress, error);
    }
    if (moved) {
        world_.GetLog().Info("Game service: " + lockedPath_ +
                             " is free again; what was kept in memory is stored there");
    } else {
        world_.GetLog().Warning("Game service: " + lockedPath_ +
                                " is free again, but some of what was kept in memory "
                                "could not be stored there (" +
                                error + ")");
    }
    database_ = std::move(file);
    lockedPath_.clear();
}

// A dropped answer does not undo its report, which was handled before this call.
void GameServiceClient::Answer(bool success, ReportCallback onDone) {
    bool scheduled = answers_.Schedule(0, [success, onDone = std::move(onDone)](World& world) {
        if (onDone) onDone(world, success);
    });
    if (!scheduled) world_.GetLog().Warning("Game service: too many reports waiting for an answer; one was dropped");
}

void GameServiceClient::ReportScore(std::string_view leaderboardId, int64_t score, ReportCallback onDone) {
    ReopenIfLocked();
    std::string error;
    // Being signed out or giving an empty identifier stops the chain with error still empty, so
    // the callback hears of the failure but no warning is logged.
    bool stored = signedIn_ && !leaderboardId.empty() && Database() &&
                  database_->AddScore(leaderboardId, score, UnixSeconds(), error);
    if (!error.empty()) world_.GetLog().Warning("Game service: score not stored: " + error);
    Answer(stored, std::move(onDone));
}

void GameServiceClient::ReportProgress(std::string_view achievementId, double progress, ReportCallback onDone) {
    ReopenIfLocked();
    std::string error;
    bool inRange = progress >= 0 && progress <= 100;  // false for NaN too
    bool stored = signedIn_ && !achievementId.empty() && inRange && Database() &&
                  database_->RaiseProgress(achievementId, progress, error);
    if (!error.empty()) world_.GetLog().Warning("Game service: achievement progress not stored: " + error);
    Answer(stored, std::move(onDone));
}

GameServiceRecords GameServiceClient::ReadAll() {
    ReopenIfLocked();
    GameServiceRecords records;
    std::string error;
    if (Database() && !database_->ReadAll(records, error)) {
        world_.GetLog().Warning("Game service: cannot read leaderboards: " + error);
        // A failed read can leave some rows behind; the caller gets nothing rather than a partial
        // list.
        records = {};
    }
    return records;
}

}  // namespace holdout
